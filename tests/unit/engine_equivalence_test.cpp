// The engine against the straightforward equaliser, on every kernel this CPU
// can run: 64-bit output within 1e-9 of it and 32-bit output within one float
// rounding step, for full-scale noise at every factor, with block sizes from
// 0 to 1024, one and two channels, in-place buffers, bypass and changes of
// rate (and with them of factor) in between.
#include "straightforward_engine.h"

#include "dsp/equaliserengine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace mirvant::dsp;

namespace tamsirel_test {
namespace {

// One stretch of signal with the same setup: every segment draws its own
// parameters and cuts its samples into blocks of random sizes.
struct Segment
{
	double rate;
	int channels;
	bool inPlace;
	bool bypass;
	int samples;
};

// Rates of each factor, transitions between all three factors, mono
// stretches between stereo ones, bypass on and off.
// The first stretch is long enough for the slowest band (the "2k5"
// high-pass, whose low-pass state settles over seconds) to drift if it could.
const std::vector<Segment> kSchedule = {
    {48000.0, 2, false, false, 96000}, {48000.0, 2, true, true, 700},     {96000.0, 2, false, false, 12000},
    {44100.0, 1, true, false, 8000},   {44100.0, 2, false, false, 6000},  {192000.0, 2, false, false, 10000},
    {176400.0, 2, true, true, 600},    {88200.0, 2, false, false, 8000},  {88200.0, 1, false, true, 800},
    {48000.0, 2, false, false, 6000},  {96000.0, 2, true, false, 6000},   {192000.0, 1, false, false, 4000},
    {44100.0, 2, false, false, 12000},
};

EngineParameters randomParameters (std::mt19937& random, bool bypass)
{
	std::uniform_real_distribution<double> value (0.0, 1.0);
	EngineParameters p {};
	p.paramInputAtten = value (random);
	// Now and then "off", by the list's own value or by one that selects it.
	const double yselFreq = value (random);
	p.paramYselFreq = yselFreq < 0.15 ? 0.0 : yselFreq < 0.25 ? 0.1 : yselFreq;
	p.paramYsel = value (random);
	p.param2k5 = value (random);
	p.param650 = value (random);
	p.param160 = value (random);
	p.param40 = value (random);
	p.paramSub = value (random);
	p.bypass = bypass;
	return p;
}

int randomBlockSize (std::mt19937& random)
{
	// The edges of the engine's chunks and vector groups, and anything else.
	static const int edges[] = {0, 1, 2, 3, 4, 5, 15, 16, 17, 127, 128, 129, 255, 256, 1023, 1024};
	std::uniform_int_distribution<int> pick (0, 2 * static_cast<int> (std::size (edges)) - 1);
	const int i = pick (random);
	if (i < static_cast<int> (std::size (edges)))
		return edges[i];
	return std::uniform_int_distribution<int> (0, 1024) (random);
}

// How far one output sample may lie from the straightforward one. In 32 bits:
// the neighbouring float at most, or a difference below 1e-12 where the
// output lies so close to 0 that the engine's leaving out the zero taps of the
// decimators (each below 1e-15) shows as more than one rounding step.
bool closeEnough (double engine, double expected) { return std::fabs (engine - expected) <= 1e-9; }
bool closeEnough (float engine, float expected)
{
	return engine == expected || std::nextafter (expected, engine) == engine ||
	       std::fabs (static_cast<double> (engine) - static_cast<double> (expected)) < 1e-12;
}

template <typename T>
void expectSameOutputAsStraightforward (KernelKind kind)
{
	EqualiserEngine engine;
	ASSERT_TRUE (engine.useKernels (kind));
	engine.designDecimators ();
	StraightforwardEngine oracle;

	std::mt19937 random (kind == KernelKind::kBaseline ? 11 : 12);
	std::uniform_real_distribution<double> fullScale (-1.0, 1.0);
	long compared = 0;
	double worst = 0.0;
	for (size_t segment = 0; segment < kSchedule.size (); ++segment)
	{
		const Segment& seg = kSchedule[segment];
		engine.setSampleRate (seg.rate);
		oracle.setSampleRate (seg.rate);
		ASSERT_EQ (engine.latencySamples (), oracle.latencySamples ());
		const EngineParameters params = randomParameters (random, seg.bypass);

		for (int done = 0; done < seg.samples;)
		{
			const int size = std::min (randomBlockSize (random), seg.samples - done);
			std::vector<std::vector<T>> input (2, std::vector<T> (static_cast<size_t> (size) + 1));
			for (auto& channel : input)
				for (T& v : channel)
					v = static_cast<T> (fullScale (random));
			std::vector<std::vector<T>> expected (2, std::vector<T> (input[0].size ()));
			std::vector<std::vector<T>> output = seg.inPlace ? input : expected;

			const T* oracleIn[2] = {input[0].data (), input[1].data ()};
			T* oracleOut[2] = {expected[0].data (), expected[1].data ()};
			oracle.processBlock (oracleIn, oracleOut, seg.channels, seg.rate, size, params);
			// In place: the engine reads its input from the buffers it writes.
			const std::vector<std::vector<T>>& engineInput = seg.inPlace ? output : input;
			const T* in[2] = {engineInput[0].data (), engineInput[1].data ()};
			T* out[2] = {output[0].data (), output[1].data ()};
			engine.processBlock (in, out, seg.channels, seg.rate, size, params);

			for (int c = 0; c < seg.channels; ++c)
				for (int s = 0; s < size; ++s)
				{
					const T a = output[c][s], b = expected[c][s];
					worst = std::max (worst, std::fabs (static_cast<double> (a) - static_cast<double> (b)));
					ASSERT_TRUE (closeEnough (a, b))
					    << "segment " << segment << " (" << seg.rate << " Hz, " << seg.channels << " ch), channel " << c
					    << ", sample " << done + s << ": " << a << " instead of " << b;
					++compared;
				}
			// Nothing is written past the block.
			ASSERT_EQ (output[0][static_cast<size_t> (size)], seg.inPlace ? input[0][static_cast<size_t> (size)] : T (0));
			done += size;
		}
	}
	EXPECT_GT (compared, 300000);
	std::ostringstream largest;
	largest << worst;
	::testing::Test::RecordProperty ("largest_difference", largest.str ());
}

class EngineEquivalence : public ::testing::TestWithParam<KernelKind>
{
protected:
	void SetUp () override
	{
		if (!cpuRuns (GetParam ()))
			GTEST_SKIP () << "this CPU cannot run the " << kernelsOf (GetParam ()).name << " kernels";
	}
};

TEST_P (EngineEquivalence, SixtyFourBitOutputWithin1e9) { expectSameOutputAsStraightforward<double> (GetParam ()); }

TEST_P (EngineEquivalence, ThirtyTwoBitOutputWithinOneRoundingStep)
{
	expectSameOutputAsStraightforward<float> (GetParam ());
}

std::string kernelTestName (const ::testing::TestParamInfo<KernelKind>& kernel)
{
	return kernel.param == KernelKind::kBaseline ? "Baseline" : "Avx2Fma";
}

INSTANTIATE_TEST_SUITE_P (Kernels, EngineEquivalence, ::testing::Values (KernelKind::kBaseline, KernelKind::kAvx2Fma),
                          kernelTestName);

TEST (KernelDispatch, TheBaselineAlwaysRunsAndTheEngineStartsOnTheFastest)
{
	EXPECT_TRUE (cpuRuns (KernelKind::kBaseline));
	EqualiserEngine engine;
	EXPECT_EQ (engine.kernelKind (), fastestKernel ());
	EXPECT_TRUE (cpuRuns (fastestKernel ()));
	EXPECT_TRUE (engine.useKernels (KernelKind::kBaseline));
	EXPECT_EQ (engine.kernelKind (), KernelKind::kBaseline);
}

} // namespace
} // namespace tamsirel_test
