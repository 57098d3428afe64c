// A deterministic stereo test signal and parameter schedule shared by the
// tests that drive the plug-in through different hosts, so that their outputs
// can be compared sample for sample.
#pragma once

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace tamsirel_test {

constexpr int kReferenceBlockSize = 256;
constexpr int kReferenceBlocks = 24;

// White-ish noise plus two sines, below full scale, different per channel.
inline double referenceSample (int channel, int64_t index)
{
	uint64_t x = static_cast<uint64_t> (index) * 2654435761u + static_cast<uint64_t> (channel) * 40503u + 12345u;
	x ^= x >> 13;
	x *= 0x5bd1e9955bd1e995ull;
	x ^= x >> 15;
	const double noise = (static_cast<double> (x & 0xFFFFFF) / double (0xFFFFFF)) * 2.0 - 1.0;
	const double t = static_cast<double> (index);
	return 0.25 * noise + 0.3 * std::sin (0.031 * t + channel) + 0.2 * std::sin (0.0021 * t);
}

// Parameter changes that take effect at the start of a block: (block, id, normalized value).
struct ReferenceChange
{
	int block;
	uint32_t id;
	double value;
};

inline const std::vector<ReferenceChange>& referenceChanges ()
{
	static const std::vector<ReferenceChange> changes {
	    {0, 9, 0.8},          // Sub up
	    {0, 6, 0.2},          // 650 down
	    {3, 3, 2.0 / 6.0},    // Ysel Freq to its third entry
	    {3, 4, 0.75},         // Ysel gain
	    {6, 2, 0.35},         // input attenuation
	    {9, 0, 1.0},          // bypass on
	    {12, 0, 0.0},         // bypass off
	    {14, 5, 1.0},         // 2k5 at its top
	    {17, 8, 0.0},         // 40 at its bottom
	    {20, 3, 0.0},         // Ysel off again
	};
	return changes;
}

} // namespace tamsirel_test
