// Every positive sample rate a host may set, from the usual ones to the odd
// rates strict validators try: the output stays finite and bounded, every
// band filter stays stable, and no output sample is subnormal, in 32-bit and
// 64-bit blocks alike.
#include "processorrig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tamsirel_test {
namespace {

constexpr double kRates[] = {1.0,      10.0,     100.0,    200.0,    312.5,    500.0,     1000.0,
                             1234.5678, 8000.0,  11025.0,  16000.0,  22050.0,  32000.0,   44100.0,
                             48000.0,  88200.0,  96000.0,  176400.0, 192000.0, 352800.0,  384000.0,
                             705600.0, 768000.0, 1234567.8, 1e7,      1e-300,   1e300};

// Sound on every band (the loudest settings), the top band at its highest
// corner, so that every filter is excited.
void loudestSettings (IAudioProcessor& processor)
{
	applyParameters (processor, {{kParamYselFreq, 1.0}, {kParamYsel, 1.0}, {kParam2k5, 1.0}, {kParam650, 1.0},
	                             {kParam160, 1.0}, {kParam40, 1.0}, {kParamSub, 1.0}});
}

template <typename T>
::testing::AssertionResult finiteNormalAndBounded (const Signal<T>& out, double bound)
{
	for (size_t c = 0; c < out.size (); ++c)
		for (size_t n = 0; n < out[c].size (); ++n)
		{
			const T v = out[c][n];
			if (!std::isfinite (v) || std::fpclassify (v) == FP_SUBNORMAL || std::fabs (v) > bound)
				return ::testing::AssertionFailure () << "channel " << c << " sample " << n << ": " << v;
		}
	return ::testing::AssertionSuccess ();
}

template <typename T>
void checkRate (double rate)
{
	SCOPED_TRACE (rate);
	auto processor = makeProcessor (rate, hostkit::kSampleSizeOf<T>);
	loudestSettings (*processor);
	// Noise, then long silent (but unflagged) blocks in which every filter
	// rings out: the whole tail must stay finite, bounded and normal.
	const Signal<T> sound = noise<T> (2, 8191, 0.9, 7);
	Signal<T> in = sound, out (2, std::vector<T> (8191));
	processSpan (*processor, in, out, 0, 8191);
	// The loudest settings add at most a few dozen times the input.
	EXPECT_TRUE (finiteNormalAndBounded (out, 100.0));
	for (auto& channel : in)
		channel.assign (8191, T (0));
	for (int block = 0; block < 12; ++block)
	{
		processSpan (*processor, in, out, 0, 8191);
		ASSERT_TRUE (finiteNormalAndBounded (out, 100.0)) << "silent block " << block;
	}
	// Every filter is stable: its states hold nothing but numbers.
	for (int band = 0; band < 6; ++band)
		for (int channel = 0; channel < 2; ++channel)
		{
			const auto& filter = processor->equaliser ().bandFilter (band, channel);
			EXPECT_TRUE (std::isfinite (filter.ic1eq) && std::isfinite (filter.ic2eq)) << "band " << band;
		}
}

TEST (SampleRates, EveryPositiveRateGivesFiniteBoundedNormalOutput64)
{
	for (double rate : kRates)
		checkRate<double> (rate);
}

TEST (SampleRates, EveryPositiveRateGivesFiniteBoundedNormalOutput32)
{
	for (double rate : kRates)
		checkRate<float> (rate);
}

} // namespace
} // namespace tamsirel_test
