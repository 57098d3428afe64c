// What the fuzz targets share: a failed property stops the process with a
// message (libFuzzer and the corpus runner then report the input), and a
// reader that takes typed values from the fuzzer's bytes, giving zeros once
// they run out. Plain C++ with no platform call, so the targets also build
// as regression programs where libFuzzer does not exist.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace tamsirel_fuzz {

[[noreturn]] inline void fail (const char* condition, const char* file, int line)
{
	std::fprintf (stderr, "%s:%d: property failed: %s\n", file, line, condition);
	std::abort ();
}

class ByteReader
{
public:
	ByteReader (const std::uint8_t* bytes, std::size_t size) : data (bytes), left (size) {}

	bool empty () const { return left == 0; }

	std::uint8_t byte ()
	{
		std::uint8_t b = 0;
		take (&b, 1);
		return b;
	}

	std::uint16_t u16 ()
	{
		std::uint16_t v = 0;
		take (&v, sizeof v);
		return v;
	}

	std::uint32_t u32 ()
	{
		std::uint32_t v = 0;
		take (&v, sizeof v);
		return v;
	}

	std::uint64_t u64 ()
	{
		std::uint64_t v = 0;
		take (&v, sizeof v);
		return v;
	}

	double rawDouble ()
	{
		double v = 0.0;
		take (&v, sizeof v);
		return v;
	}

	// One of `count` choices.
	unsigned pick (unsigned count) { return count ? byte () % count : 0; }

private:
	void take (void* out, std::size_t n)
	{
		const std::size_t k = n < left ? n : left;
		std::memcpy (out, data, k);
		data += k;
		left -= k;
	}

	const std::uint8_t* data;
	std::size_t left;
};

// Values a host or a damaged record may hand over: the edges of 0..1, the
// extremes of a double, not-a-number and the infinities, or any bit pattern.
inline double edgyValue (ByteReader& in)
{
	static const double kEdges[] = {
	    0.0, -0.0, 1.0, 0.5, 0.49999999999999994, 0.5000000000000001, 1.0 / 3.0, 0.05, 0.95, 0.9999999999999999,
	    1.0000000000000002, -1e-300, 4.9406564584124654e-324, 2.2250738585072014e-308, -1.0, 2.0, 20.0, 21.0,
	    1e308, -1e308, 1.7976931348623157e308, std::numeric_limits<double>::infinity (),
	    -std::numeric_limits<double>::infinity (), std::numeric_limits<double>::quiet_NaN (),
	    -std::numeric_limits<double>::quiet_NaN (), 2147483647.5, -2147483648.5, 4294967296.0};
	constexpr unsigned kCount = sizeof kEdges / sizeof kEdges[0];
	const unsigned choice = in.byte ();
	return choice < kCount ? kEdges[choice] : choice < 192 ? (choice - kCount) / 160.0 : in.rawDouble ();
}

} // namespace tamsirel_fuzz

#define TAMSIREL_FUZZ_CHECK(condition) \
	((condition) ? (void)0 : ::tamsirel_fuzz::fail (#condition, __FILE__, __LINE__))
