// The kernels' two loops against the plain records they stand for, on every
// kernel this CPU runs: the band lanes against BandFilter::tick with each
// response (low-pass too, which no band uses today) at each factor, and the
// decimation against the direct sum over every tap.
#include "dsp/bandfilter.h"
#include "dsp/decimator.h"
#include "dsp/kaiserdesign.h"
#include "dsp/kernels/kernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace mirvant::dsp;

namespace {

class Kernel : public ::testing::TestWithParam<KernelKind>
{
protected:
	void SetUp () override
	{
		if (!cpuRuns (GetParam ()))
			GTEST_SKIP () << "this CPU cannot run the " << kernelsOf (GetParam ()).name << " kernels";
	}
	const Kernels& kernels () const { return kernelsOf (GetParam ()); }
};

TEST_P (Kernel, BandLanesStepLikeTheBandFiltersAtEveryFactor)
{
	constexpr double kPi = 3.14159265358979323846;
	std::mt19937 random (5);
	std::uniform_real_distribution<double> signal (-1.0, 1.0);
	for (int factor : {1, 2, 4})
	{
		// Each band a different response and corner; low-pass by its weight.
		BandFilter filters[kNumBands][2];
		double weights[kNumBands];
		for (int b = 0; b < kNumBands; ++b)
		{
			const double g = std::tan (kPi * (20.0 + 700.0 * b) / 192000.0);
			for (int c = 0; c < 2; ++c)
			{
				BandFilter& f = filters[b][c];
				f.setCoefficients (b % 3 == 0 ? FilterType::kHighPass : FilterType::kBandPass, g, 0.5 + b);
				if (b % 3 == 2)
				{
					f.m1 = 0.0;
					f.m2 = 1.0;
				}
				f.ic1eq = 0.01 * signal (random);
				f.ic2eq = 0.01 * signal (random);
			}
			weights[b] = 0.5 + 0.3 * b;
		}

		BandLanes lanes;
		lanes.load (filters, weights, 2, factor);
		constexpr int kCount = 300;
		std::vector<double> x[2];
		for (auto& channel : x)
			for (int s = 0; s < kCount; ++s)
				channel.push_back (signal (random));
		std::vector<std::vector<double>> y (static_cast<size_t> (2 * factor), std::vector<double> (kCount));
		std::vector<double*> out;
		for (auto& v : y)
			out.push_back (v.data ());
		kernels ().runBands (lanes, x[0].data (), x[1].data (), 2, kCount, out.data ());

		for (int s = 0; s < kCount; ++s)
			for (int c = 0; c < 2; ++c)
				for (int j = 0; j < factor; ++j)
				{
					double expected = 0.0;
					for (int b = 0; b < kNumBands; ++b)
						expected += weights[b] * filters[b][c].tick (j == 0 ? x[c][s] : 0.0);
					ASSERT_NEAR (y[static_cast<size_t> (c * factor + j)][s], expected, 1e-12)
					    << "factor " << factor << ", channel " << c << ", sample " << s << ", sub-sample " << j;
				}
		BandFilter back[kNumBands][2];
		lanes.store (back, 2);
		for (int b = 0; b < kNumBands; ++b)
			for (int c = 0; c < 2; ++c)
			{
				EXPECT_NEAR (back[b][c].ic1eq, filters[b][c].ic1eq, 1e-12);
				EXPECT_NEAR (back[b][c].ic2eq, filters[b][c].ic2eq, 1e-12);
			}
	}
}

// With the designed taps (symmetric, summed in mirror pairs) or with the same
// taps made lopsided (summed one by one).
template <typename Dec>
void expectDecimationIsTheFullSum (const Kernels& kernels, double designRate, bool lopsided)
{
	std::vector<double> taps (Dec::kTaps);
	designKaiserFir (designRate, 0.0, 24000.0, Dec::kTaps, 100.0, taps.data ());
	for (double& t : taps)
		t *= Dec::kFactor;
	if (lopsided)
		for (int k = 0; k < Dec::kTaps; k += 3)
			taps[static_cast<size_t> (k)] += 0.001 * k;
	Dec block, single;
	block.setTaps (taps.data ());
	single.setTaps (taps.data ());

	std::mt19937 random (9);
	std::uniform_real_distribution<double> signal (-1.0, 1.0);
	std::vector<double> subSamples; // in time order
	// Runs of every length up to one chunk, far enough to move the buffer.
	for (int run : {1, 2, 3, 5, 12, 31, 32, 33, 64, 100, 128, 7, 128, 128, 128, 128, 128, 128, 128, 128, 90})
	{
		block.reserve (run);
		std::vector<double> expected;
		for (int s = 0; s < run; ++s)
		{
			double y[Dec::kFactor];
			for (int j = 0; j < Dec::kFactor; ++j)
			{
				y[j] = signal (random);
				block.phaseInput (j)[s] = y[j];
			}
			subSamples.insert (subSamples.end (), y, y + Dec::kFactor);
			// Tap k weighs the sub-sample k places before y[0] of this host sample.
			const long now = static_cast<long> (subSamples.size ()) - Dec::kFactor;
			double sum = 0.0;
			for (int k = 0; k < Dec::kTaps; ++k)
				if (now - k >= 0)
					sum += taps[static_cast<size_t> (k)] * subSamples[static_cast<size_t> (now - k)];
			expected.push_back (sum);
			EXPECT_NEAR (single.step (y), sum, 1e-13);
		}
		TapRun runs[Dec::kMaxTapRuns];
		const int count = block.tapRuns (runs);
		std::vector<double> out (static_cast<size_t> (run));
		kernels.decimate (runs, count, run, out.data ());
		block.advance (run);
		for (int s = 0; s < run; ++s)
			ASSERT_NEAR (out[static_cast<size_t> (s)], expected[static_cast<size_t> (s)], 1e-13)
			    << Dec::kFactor << "x" << (lopsided ? ", lopsided" : "") << ", run of " << run << ", output " << s;
	}
}

TEST_P (Kernel, DecimationIsTheSumOverEveryTap)
{
	for (bool lopsided : {false, true})
	{
		expectDecimationIsTheFullSum<Decimator<2, 49>> (kernels (), 96000.0, lopsided);
		expectDecimationIsTheFullSum<Decimator<4, 193>> (kernels (), 192000.0, lopsided);
	}
}

std::string kernelName (const ::testing::TestParamInfo<KernelKind>& kernel)
{
	return kernel.param == KernelKind::kBaseline ? "Baseline" : "Avx2Fma";
}

INSTANTIATE_TEST_SUITE_P (Kernels, Kernel, ::testing::Values (KernelKind::kBaseline, KernelKind::kAvx2Fma), kernelName);

} // namespace
