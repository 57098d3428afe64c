// Latency and the dry path: the wet signal arrives exactly at the reported
// latency, bypass reproduces the input bit for bit at that delay, and the dry
// lines follow each change of the oversampling factor.
#include "processorrig.h"

#include <gtest/gtest.h>

#include <deque>

namespace tamsirel_test {
namespace {

// One case: a host rate and the latency the processor must report at it.
struct RateLatency
{
	double rate;
	uint32 latency;
};

// Failing cases print only the rate.
std::ostream& operator<< (std::ostream& os, const RateLatency& c) { return os << c.rate << " Hz"; }

class Latency : public ::testing::TestWithParam<RateLatency>
{
};

TEST_P (Latency, WetImpulsePeaksExactlyAtTheReportedLatency)
{
	const RateLatency& c = GetParam ();
	auto processor = makeProcessor (c.rate);
	// The instances below expect 24 samples up to 48000 Hz, 12 up to 96000 Hz and 0 above.
	EXPECT_EQ (processor->getLatencySamples (), c.latency);

	// The impulse is 1.0 on the left and -0.5 on the right. At a latency of 24, it must peak at
	// sample 124, well inside the 400-sample buffer.
	const size_t at = 100;
	Signal<double> input (2, std::vector<double> (400, 0.0));
	input[0][at] = 1.0;
	input[1][at] = -0.5;
	const Signal<double> output = processInBlocks (*processor, input, {128});
	for (size_t ch = 0; ch < 2; ++ch)
	{
		size_t peak = 0;
		// The strict comparison keeps the earliest sample when several share the largest
		// magnitude.
		for (size_t n = 0; n < output[ch].size (); ++n)
			if (std::fabs (output[ch][n]) > std::fabs (output[ch][peak]))
				peak = n;
		EXPECT_EQ (peak, at + c.latency) << "channel " << ch;
	}
}

template <typename T>
void expectDelayedCopy (double rate, uint32 latency)
{
	auto processor = makeProcessor (rate, kSampleSizeOf<T>);
	applyParameters (*processor, {{kParamBypass, 1.0}});
	const Signal<T> input = noise<T> (2, 3000, 1.7);
	// The sizes include 1, 0 and odd lengths, cycled until all 3000 samples are used. An amplitude
	// of 1.7 goes beyond ±1, so bypass must pass samples unclipped.
	const Signal<T> output = processInBlocks (*processor, input, {1, 511, 0, 64, 1024, 7});
	for (size_t ch = 0; ch < 2; ++ch)
		for (size_t n = 0; n < input[ch].size (); ++n)
		{
			// Until the delay has filled, bypass outputs zeros.
			const T expected = n < latency ? T (0) : input[ch][n - latency];
			ASSERT_EQ (output[ch][n], expected) << "channel " << ch << " sample " << n;
		}
}

TEST_P (Latency, BypassReproduces32BitInputBitForBitAtTheLatency)
{
	expectDelayedCopy<float> (GetParam ().rate, GetParam ().latency);
}

TEST_P (Latency, BypassReproduces64BitInputBitForBitAtTheLatency)
{
	expectDelayedCopy<double> (GetParam ().rate, GetParam ().latency);
}

// 96001 sits just past the 96000 boundary, so it must already report 0.
INSTANTIATE_TEST_SUITE_P (HostRates, Latency,
                          ::testing::Values (RateLatency {44100, 24}, RateLatency {48000, 24}, RateLatency {88200, 12},
                                             RateLatency {96000, 12}, RateLatency {96001, 0},
                                             RateLatency {176400, 0}, RateLatency {192000, 0}));

TEST (Latency, AnswersFourfoldBeforeTheFirstSetup)
{
	// With no initialize or setupProcessing, the fourfold latency of 24 is reported.
	IPtr<TamsirelProcessor> processor (new TamsirelProcessor, false);
	EXPECT_EQ (processor->getLatencySamples (), 24u);
}

TEST (Latency, SwitchingBypassOnContinuesTheDryStreamWithoutAGap)
{
	auto processor = makeProcessor (48000.0);
	const Signal<double> input = noise<double> (2, 1000);
	Signal<double> in = input, out (2, std::vector<double> (1000));
	// The first 500 samples are processed wet. The dry samples due at 500 to 523 are inputs 476 to
	// 499, so the dry line must already run while the wet path plays.
	processSpan (*processor, in, out, 0, 500);
	const auto bypassOn = changesOf ({{kParamBypass, 1.0}});
	processSpan (*processor, in, out, 500, 500, bypassOn);
	for (size_t n = 500; n < 1000; ++n)
		ASSERT_EQ (out[0][n], input[0][n - 24]) << n;
}

// The dry lines as a host sees them through bypass, against a model of two
// first-in, first-out queues brought to the latency's length before each block.
TEST (DryPath, FollowsEveryChangeOfTheOversamplingFactor)
{
	struct Step
	{
		double rate; // 0: keep the last setup
		int channels;
		int32 samples;
	};
	const std::vector<Step> steps = {
	    {48000, 2, 100}, {0, 2, 37}, {96000, 2, 5}, {0, 2, 40},   // x4 -> x2
	    {48000, 2, 3},   {0, 2, 50}, {192000, 2, 30},             // x2 -> x4 -> x1
	    {44100, 2, 10},  {0, 1, 20}, {88200, 1, 8},  {0, 2, 30},  // x1 -> x4, mono blocks, x4 -> x2
	    {176400, 2, 0},  {96000, 2, 1}, {0, 2, 60},               // an empty block at x1, then x2
	};
	// Unlike makeProcessor, setActive is never called here; the rate changes go straight through
	// setupProcessing.
	IPtr<TamsirelProcessor> processor (new TamsirelProcessor, false);
	processor->initialize (nullptr);
	applyParameters (*processor, {{kParamBypass, 1.0}});

	std::deque<double> model[2];
	uint32 latency = 24;
	double t = 0.0;
	for (size_t i = 0; i < steps.size (); ++i)
	{
		const Step& step = steps[i];
		if (step.rate > 0)
		{
			ProcessSetup setup {kRealtime, kSample64, 8192, step.rate};
			ASSERT_EQ (processor->setupProcessing (setup), kResultOk);
			// These are the same rate tiers that the Latency instances expect.
			latency = step.rate <= 48000 ? 24 : step.rate <= 96000 ? 12 : 0;
			ASSERT_EQ (processor->getLatencySamples (), latency);
		}
		// Each channel gets one spare sample past the block, and its output stays -1 unless
		// something writes past count. A running counter makes every input unique, so any shift or
		// repeat fails.
		Signal<double> in (static_cast<size_t> (step.channels), std::vector<double> (static_cast<size_t> (step.samples) + 1));
		for (auto& ch : in)
			for (auto& v : ch)
				v = (t += 1.0);
		Signal<double> out (in.size (), std::vector<double> (in[0].size (), -1.0));
		processSpan (*processor, in, out, 0, step.samples);

		for (size_t c = 0; c < in.size (); ++c)
		{
			auto& line = model[c];
			// On a factor change, the oldest samples are dropped from the front or zeros are added
			// at the back. For example, 12 to 24 adds 12 zeros, which come out after the 12 held
			// samples.
			while (line.size () > latency)
				line.pop_front ();
			while (line.size () < latency)
				line.push_back (0.0);
			for (int32 n = 0; n < step.samples; ++n)
			{
				double expected = in[c][n];
				// At latency 0, output equals input and the queue is left alone. A mono block
				// likewise leaves channel 1's queue untouched until the next stereo block.
				if (latency > 0)
				{
					expected = line.front ();
					line.pop_front ();
					line.push_back (in[c][n]);
				}
				ASSERT_EQ (out[c][n], expected) << "step " << i << " channel " << c << " sample " << n;
			}
			EXPECT_EQ (out[c][step.samples], -1.0) << "wrote past the block, step " << i;
		}
	}
}

} // namespace
} // namespace tamsirel_test
