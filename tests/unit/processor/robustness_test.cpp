// What a host or a signal can throw at the processor: non-finite samples,
// long silence, odd channel counts and missing buffers. Nothing may crash,
// write outside the block, or leave a value that never goes away.
#include "processorrig.h"

#include <gtest/gtest.h>

#include <limits>

namespace tamsirel_test {
namespace {

// Scans every channel over the half-open range [from, to) and returns false at the first NaN or
// infinity; an empty range returns true.
bool allFinite (const Signal<double>& s, size_t from, size_t to)
{
	for (const auto& ch : s)
		for (size_t n = from; n < to; ++n)
			if (!std::isfinite (ch[n]))
				return false;
	return true;
}

// The parameter is a pair (sample rate, poison value), and the suite below combines three rates
// with three values, so it runs nine cases.
class NonFiniteSample : public ::testing::TestWithParam<std::tuple<double, double>>
{
};

TEST_P (NonFiniteSample, OutputIsFiniteAgainFromTheNextBlock)
{
	// -1e308 is finite itself but near the largest double, so any gain above one in the chain can
	// overflow it to infinity.
	const auto [rate, poison] = GetParam ();
	auto processor = makeProcessor (rate);
	applyParameters (*processor, {{kParamYselFreq, 0.5}, {kParamYsel, 0.6}});
	Signal<double> in = noise<double> (2, 4096), out (2, std::vector<double> (4096));
	// Both poisoned samples fall inside the first block of 1024, on different channels and at
	// different times, so each channel's state is hit separately.
	in[0][300] = poison;
	in[1][1000] = poison;
	processSpan (*processor, in, out, 0, 1024);
	// Processes the remaining blocks at 1024, 2048 and 3072, so the recovery check covers three
	// full blocks after the poisoned one.
	for (size_t pos = 1024; pos < 4096; pos += 1024)
		processSpan (*processor, in, out, pos, 1024);
	EXPECT_TRUE (allFinite (out, 1024, 4096));
	// Sample 299 comes just before the first poison on channel 0 in the same block, so a processor
	// that discarded the whole poisoned block would fail here.
	EXPECT_TRUE (std::isfinite (out[0][299]));
}

INSTANTIATE_TEST_SUITE_P (RatesAndValues, NonFiniteSample,
                          ::testing::Combine (::testing::Values (48000.0, 96000.0, 192000.0),
                                              ::testing::Values (std::numeric_limits<double>::quiet_NaN (),
                                                                 std::numeric_limits<double>::infinity (), -1e308)));

TEST (Silence, AfterNoiseTheOutputReachesExactlyZeroWithNoSubnormalState)
{
	auto processor = makeProcessor (48000.0);
	applyParameters (*processor, {{kParamYselFreq, 1.0 / 6.0}, {kParamYsel, 1.0}});
	const size_t block = 4800;
	Signal<double> in = noise<double> (1, block), out (1, std::vector<double> (block));
	processSpan (*processor, in, out, 0, static_cast<int32> (block));
	in[0].assign (block, 0.0);
	// Feeds up to 1200 silent blocks of 4800 samples (120 s at 48 kHz) and stops early once a
	// whole block comes out exactly zero; the check after the loop decides whether it got there.
	for (int b = 0; b < 1200 && out[0] != std::vector<double> (block, 0.0); ++b)
		processSpan (*processor, in, out, 0, static_cast<int32> (block));
	EXPECT_EQ (out[0], std::vector<double> (block, 0.0));
	// Checks channel 0 of band filters 0 to 5, whose integrator states must be zero or normal but
	// never subnormal.
	for (int band = 0; band < 6; ++band)
	{
		const auto& f = processor->equaliser ().bandFilter (band, 0);
		EXPECT_NE (std::fpclassify (f.ic1eq), FP_SUBNORMAL) << "band " << band;
		EXPECT_NE (std::fpclassify (f.ic2eq), FP_SUBNORMAL) << "band " << band;
	}
}

TEST (OddBlocks, MoreChannelsThanTwoProcessTwoAndClearTheRest)
{
	auto processor = makeProcessor ();
	auto reference = makeProcessor ();
	const Signal<double> stereo = noise<double> (2, 512);
	// The output is prefilled with 7.0, so any sample the processor leaves untouched would show up
	// in the comparisons.
	Signal<double> in = noise<double> (4, 512), out (4, std::vector<double> (512, 7.0));
	in[0] = stereo[0];
	in[1] = stereo[1];
	uint64 flags = 0;
	processSpan (*processor, in, out, 0, 512, nullptr, 0, &flags);
	const Signal<double> expected = processInBlocks (*reference, stereo, {512});
	EXPECT_EQ (out[0], expected[0]);
	EXPECT_EQ (out[1], expected[1]);
	EXPECT_EQ (out[2], std::vector<double> (512, 0.0));
	EXPECT_EQ (out[3], std::vector<double> (512, 0.0));
	// One bit per output channel: 0b1100 reports channels 2 and 3, the cleared ones, as silent,
	// and channels 0 and 1 as carrying sound.
	EXPECT_EQ (flags, 0b1100u);
}

TEST (OddBlocks, FewerOutputThanInputChannelsStayInsideTheOutputs)
{
	auto processor = makeProcessor ();
	auto reference = makeProcessor ();
	Signal<float> in = noise<float> (2, 256), out (1, std::vector<float> (256));
	processSpan (*processor, in, out, 0, 256);
	// The single output must equal what a reference processor gives for input channel 0 alone, so
	// input channel 1 is dropped and never written out.
	EXPECT_EQ (out[0], processInBlocks (*reference, Signal<float> {in[0]}, {256})[0]);
	// Silent input on the same shape, to a processor with nothing left to
	// play, clears only the one output channel.
	auto quiet = makeProcessor ();
	// Input silence flags 3 mark both input channels silent although the buffers hold noise, and
	// the output is cleared without regard to those samples.
	processSpan (*quiet, in, out, 0, 256, nullptr, 3);
	EXPECT_EQ (out[0], std::vector<float> (256, 0.0f));
}

TEST (OddBlocks, MissingBuffersAndNegativeCountsAreHarmless)
{
	auto processor = makeProcessor ();
	double sample = 0.25;
	// Input and output share this array, so whatever the processor writes to output channel 0
	// lands in sample, which the input also reads.
	double* channels[2] = {&sample, nullptr};
	AudioBusBuffers in {}, out {};
	ProcessData data {};
	data.symbolicSampleSize = kSample64;
	data.numInputs = 1;
	data.numOutputs = 1;
	data.inputs = &in;
	data.outputs = &out;
	data.numSamples = 1;

	in.numChannels = out.numChannels = 2; // but no buffer arrays
	EXPECT_EQ (processor->process (data), kResultOk);
	EXPECT_EQ (sample, 0.25);
	in.channelBuffers64 = channels; // one channel pointer missing: silence out
	out.channelBuffers64 = channels;
	EXPECT_EQ (processor->process (data), kResultOk);
	// With one channel pointer null the block is answered with silence, written through the shared
	// pointer over the 0.25.
	EXPECT_EQ (sample, 0.0);
	sample = 0.25;
	in.silenceFlags = 3;
	EXPECT_EQ (processor->process (data), kResultOk);
	in.silenceFlags = 0;
	data.numSamples = -5;
	in.numChannels = out.numChannels = 1;
	EXPECT_EQ (processor->process (data), kResultOk);
	in.numChannels = out.numChannels = -3;
	EXPECT_EQ (processor->process (data), kResultOk);
	data.inputs = nullptr;
	EXPECT_EQ (processor->process (data), kResultOk);
	// Since sample was reset to 0.25 before them, this shows that none of the last four calls
	// (flagged silent, negative sample count, negative channel counts, no inputs) wrote through
	// the pointer.
	EXPECT_EQ (sample, 0.25);
}

TEST (OddValues, ParametersOutsideTheirRangeStayInsideTheTables)
{
	const double nan = std::numeric_limits<double>::quiet_NaN ();
	const double inf = std::numeric_limits<double>::infinity ();
	for (double v : {nan, -inf, -1.0, 1.5, 1e300, inf})
	{
		// Each value gets a fresh processor, so nothing left by a previous value can hide or cause
		// a failure.
		auto processor = makeProcessor (44100.0);
		applyParameters (*processor, {{kParamInputAtten, v}, {kParamYselFreq, v}, {kParamYsel, v}, {kParam2k5, v},
		                              {kParam650, v}, {kParam160, v}, {kParam40, v}, {kParamSub, v}});
		const Signal<double> out = processInBlocks (*processor, noise<double> (2, 4096), {512});
		EXPECT_TRUE (allFinite (out, 0, 4096)) << v;
	}
}

} // namespace
} // namespace tamsirel_test
