// The twelve band filters of both channels, laid out for the vector kernels:
// three groups of four lanes. Each group holds two bands of the same type for
// both channels, so one vector step advances four filters and computes only
// the response those bands use.
#pragma once

#include "dsp/bandfilter.h"
#include "dsp/bands.h"

namespace mirvant {
namespace dsp {

struct BandLanes
{
	static constexpr int kWidth = 4;  // lanes per group
	static constexpr int kGroups = 3; // Sub and 40, 160 and 650: band-passes; 2k5 and Ysel: high-passes
	static constexpr int kBandPassGroups = 2;
	static constexpr int kLanes = kWidth * kGroups;

	// Lane of one band of one channel: the two channels of a band sit side by
	// side, so lanes 0 and 2 of a group belong to channel 0, 1 and 3 to 1.
	static constexpr int laneOf (int band, int channel) { return (band / 2) * kWidth + (band % 2) * 2 + channel; }

	alignas (32) double ic1eq[kLanes];
	alignas (32) double ic2eq[kLanes];
	alignas (32) double a1[kLanes];
	alignas (32) double a1gk[kLanes];
	alignas (32) double a2[kLanes];
	alignas (32) double a2gk[kLanes];
	alignas (32) double a3[kLanes];
	alignas (32) double weight[kLanes];

	// Takes the filters and weights of a block. With one channel the lanes of
	// channel 1 repeat channel 0, so they compute the same and are ignored.
	void load (const BandFilter (&filters)[kNumBands][2], const double (&weights)[kNumBands], int channels)
	{
		for (int b = 0; b < kNumBands; ++b)
			for (int c = 0; c < 2; ++c)
			{
				const BandFilter& f = filters[b][channels > 1 ? c : 0];
				const int l = laneOf (b, c);
				ic1eq[l] = f.ic1eq;
				ic2eq[l] = f.ic2eq;
				a1[l] = f.a1;
				a1gk[l] = f.a1gk;
				a2[l] = f.a2;
				a2gk[l] = f.a2gk;
				a3[l] = f.a3;
				weight[l] = weights[b];
			}
	}

	// Hands the states back to the filters of the channels processed.
	void store (BandFilter (&filters)[kNumBands][2], int channels) const
	{
		for (int b = 0; b < kNumBands; ++b)
			for (int c = 0; c < channels && c < 2; ++c)
			{
				filters[b][c].ic1eq = ic1eq[laneOf (b, c)];
				filters[b][c].ic2eq = ic2eq[laneOf (b, c)];
			}
	}
};

// The kernels rely on the band order: four band-passes, then two high-passes.
static_assert (kFixedBands[kBandSub].type == FilterType::kBandPass && kFixedBands[kBand40].type == FilterType::kBandPass &&
                   kFixedBands[kBand160].type == FilterType::kBandPass &&
                   kFixedBands[kBand650].type == FilterType::kBandPass &&
                   kFixedBands[kBand2k5].type == FilterType::kHighPass && kBandYsel == 5 && kNumBands == 6,
               "the lane groups assume bands 0-3 band-pass and bands 4-5 high-pass");

} // namespace dsp
} // namespace mirvant
