// The equaliser's building blocks against their theory: the decimation taps,
// the decimators' delays, the band filters' gains at chosen frequencies, the
// list mapping and the dry delay line.
#include "dsp/bandfilter.h"
#include "dsp/decimator.h"
#include "dsp/drydelay.h"
#include "dsp/equaliserengine.h"
#include "dsp/gaintables.h"
#include "dsp/kaiserdesign.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <vector>

using namespace mirvant::dsp;

namespace {

constexpr double kPi = 3.14159265358979323846;

struct TapSet
{
	int factor;
	int taps;
	double designRate;
	double sumTolerance;
};

class DecimationTaps : public ::testing::TestWithParam<TapSet>
{
protected:
	std::vector<double> scaledTaps () const
	{
		const TapSet& set = GetParam ();
		std::vector<double> taps (static_cast<size_t> (set.taps));
		designKaiserFir (set.designRate, 0.0, 24000.0, set.taps, 100.0, taps.data ());
		for (double& t : taps)
			t *= set.factor;
		return taps;
	}
};

TEST_P (DecimationTaps, AreSymmetricWithUnitCentreZerosAndTheirFactorAsSum)
{
	const TapSet& set = GetParam ();
	const std::vector<double> taps = scaledTaps ();
	const int centre = (set.taps - 1) / 2;
	double sum = 0.0;
	for (int k = 0; k < set.taps; ++k)
	{
		EXPECT_EQ (taps[k], taps[set.taps - 1 - k]) << "tap " << k;
		sum += taps[k];
	}
	EXPECT_NEAR (taps[centre], 1.0, 1e-14);
	// A band edge at 1/(2n) of the rate makes every n-th tap from the centre vanish.
	for (int d = set.factor; d <= centre; d += set.factor)
		EXPECT_LT (std::fabs (taps[centre + d]), 1e-15) << "distance " << d;
	EXPECT_NEAR (sum, set.factor, set.sumTolerance);
}

TEST_P (DecimationTaps, DecimatorDelaysAnImpulseByItsLatency)
{
	const TapSet& set = GetParam ();
	const std::vector<double> taps = scaledTaps ();
	auto run = [&] (auto decimator) {
		decimator.setTaps (taps.data ());
		std::vector<double> out;
		for (int s = 0; s < 60; ++s)
		{
			double y[4] = {s == 0 ? 1.0 : 0.0, 0.0, 0.0, 0.0};
			out.push_back (decimator.step (y));
		}
		return out;
	};
	const std::vector<double> out = set.factor == 2 ? run (Decimator<2, 49> ()) : run (Decimator<4, 193> ());
	const int latency = (set.taps - 1) / 2 / set.factor;
	EXPECT_EQ (latency, set.factor == 2 ? 12 : 24);
	for (int s = 0; s < 60; ++s)
	{
		if (s == latency)
			EXPECT_NEAR (out[s], 1.0, 1e-14);
		else
			EXPECT_LT (std::fabs (out[s]), 1e-15) << "output " << s;
	}
}

// The taps' own frequency response, by the DFT sum, with frequencies given
// as fractions of the host rate (the design rate is n times it).
TEST_P (DecimationTaps, PassTheAudioBandFlatAndStopItsImages)
{
	const TapSet& set = GetParam ();
	const std::vector<double> taps = scaledTaps ();
	auto gainDb = [&] (double hostFraction) {
		std::complex<double> sum = 0.0;
		for (int k = 0; k < set.taps; ++k)
			sum += taps[k] * std::polar (1.0, -2.0 * kPi * hostFraction / set.factor * k);
		return 20.0 * std::log10 (std::abs (sum) / set.factor);
	};
	// Up to 10 kHz at a 44.1 kHz host rate: flat to a thousandth of a dB.
	for (double f = 0.0; f <= 10000.0 / 44100.0; f += 0.005)
		EXPECT_NEAR (gainDb (f), 0.0, 0.001) << f;
	EXPECT_NEAR (gainDb (0.5), -6.02, 0.05); // half the gain at the host's Nyquist rate
	// Everything that would fold back onto 0 .. 10 kHz lies in the stop band.
	for (double f = 1.0 - 10000.0 / 44100.0; f <= set.factor / 2.0; f += 0.01)
		EXPECT_LT (gainDb (f), -95.0) << f;
}

INSTANTIATE_TEST_SUITE_P (BothFactors, DecimationTaps,
                          ::testing::Values (TapSet {2, 49, 96000.0, 1e-6}, TapSet {4, 193, 192000.0, 1e-5}));

TEST (Decimator, NewerSubSamplesEnterTheSumOneStepLater)
{
	std::vector<double> taps (49);
	designKaiserFir (96000.0, 0.0, 24000.0, 49, 100.0, taps.data ());
	Decimator<2, 49> decimator;
	decimator.setTaps (taps.data ());
	const double first[2] = {0.0, 1.0};
	EXPECT_EQ (decimator.step (first), 0.0);
	const double zeros[2] = {0.0, 0.0};
	for (int k = 1; k < 49; k += 2)
		EXPECT_DOUBLE_EQ (decimator.step (zeros), taps[k]) << "tap " << k;
}

TEST (KaiserDesign, BesselSeriesAndWindowShape)
{
	EXPECT_EQ (besselI0 (0.0), 1.0);
	// I0(1) = 1.2660658777520082.
	EXPECT_NEAR (besselI0 (1.0), 1.2660658777520082, 1e-6);
	EXPECT_EQ (kaiserBeta (20.9), 0.0);
	EXPECT_EQ (kaiserBeta (std::numeric_limits<double>::quiet_NaN ()), 0.0);
	EXPECT_EQ (kaiserBeta (21.0), 0.0);
	EXPECT_NEAR (kaiserBeta (50.0), 4.5335, 1e-4);
	EXPECT_NEAR (kaiserBeta (50.000001), 4.5513, 1e-4);
	EXPECT_NEAR (kaiserBeta (100.0), 10.06126, 1e-12);

	// At 21 dB the window is rectangular: the taps are the ideal low-pass.
	double taps[9];
	designKaiserFir (8.0, 0.0, 1.0, 9, 21.0, taps);
	for (int j = -4; j <= 4; ++j)
	{
		const double ideal = j == 0 ? 0.25 : std::sin (2.0 * kPi * j / 8.0) / (kPi * j);
		EXPECT_NEAR (taps[4 + j], ideal, 1e-15) << "offset " << j;
	}
}

// Drives one filter with a steady sine and returns (gain, phase) of the
// settled output, fitted by least squares as a * sin + b * cos.
std::pair<double, double> measure (BandFilter filter, double frequency, double fs, double seconds)
{
	const int settle = static_cast<int> (seconds * fs);
	const int window = static_cast<int> (20 * fs / frequency);
	double ss = 0.0, cc = 0.0, sc = 0.0, ys = 0.0, yc = 0.0;
	for (int n = 0; n < settle + window; ++n)
	{
		const double phase = 2.0 * kPi * frequency * n / fs;
		const double s = std::sin (phase), c = std::cos (phase);
		const double y = filter.tick (s);
		if (n < settle)
			continue;
		ss += s * s;
		cc += c * c;
		sc += s * c;
		ys += y * s;
		yc += y * c;
	}
	const double det = ss * cc - sc * sc;
	const double a = (ys * cc - yc * sc) / det;
	const double b = (yc * ss - ys * sc) / det;
	return {std::hypot (a, b), std::atan2 (b, a)};
}

struct BandPassCase
{
	double frequency;
	double q;
};

class BandPass : public ::testing::TestWithParam<BandPassCase>
{
};

TEST_P (BandPass, HasGainQWithZeroPhaseAtItsFrequency)
{
	const double fs = 192000.0;
	const BandPassCase& c = GetParam ();
	BandFilter filter;
	filter.setCoefficients (FilterType::kBandPass, std::tan (kPi * c.frequency / fs), 1.0 / c.q);
	const auto [gain, phase] = measure (filter, c.frequency, fs, 2.0);
	EXPECT_NEAR (gain, c.q, 1e-6);
	EXPECT_NEAR (phase, 0.0, 1e-6);
}

INSTANTIATE_TEST_SUITE_P (EqualiserBands, BandPass,
                          ::testing::Values (BandPassCase {10.0, 0.465}, BandPassCase {39.0, 0.465},
                                             BandPassCase {155.0, 0.465}, BandPassCase {625.0, 0.45}));

TEST (HighPass, PassesHalfTheRateAtUnitGain)
{
	const double fs = 176400.0;
	for (double corner : {12.5, 19.5, 350.0})
	{
		BandFilter filter;
		filter.setCoefficients (FilterType::kHighPass, std::tan (kPi * corner / fs), 100.0);
		double y = 0.0;
		for (int n = 0; n < 200000; ++n)
			y = filter.tick (n % 2 == 0 ? 1.0 : -1.0);
		EXPECT_NEAR (y, -1.0, 1e-9) << corner << " Hz";
	}
}

TEST (HighPass, ZeroCornerFreezesTheStates)
{
	BandFilter filter;
	filter.setCoefficients (FilterType::kHighPass, std::tan (kPi * 350.0 / 192000.0), 100.0);
	for (int n = 0; n < 100; ++n)
		filter.tick (0.3);
	const BandFilter before = filter;
	filter.setCoefficients (FilterType::kHighPass, 0.0, 100.0);
	for (int n = 0; n < 10; ++n)
		filter.tick (0.7);
	EXPECT_EQ (filter.ic1eq, before.ic1eq);
	EXPECT_EQ (filter.ic2eq, before.ic2eq);
}

TEST (PrewarpedGain, IsExactBelowNyquistAndHeldJustBelowItAbove)
{
	// Where the corner is well below Nyquist the gain is tan(pi f / fs) itself.
	EXPECT_EQ (BandFilter::prewarpedGain (kPi * 625.0, 176400.0), std::tan ((1.0 / 176400.0) * (kPi * 625.0)));
	// At Nyquist and above (very low host rates), and for rates so small that
	// the angle overflows, the corner stays just below Nyquist: a positive,
	// finite gain, so the filter stays stable.
	const double ceiling = std::tan (BandFilter::kMaxAngle);
	for (double fs : {1250.0, 1000.0, 4.0, 1e-300, std::numeric_limits<double>::denorm_min ()})
		EXPECT_EQ (BandFilter::prewarpedGain (kPi * 625.0, fs), ceiling) << fs;
	EXPECT_GT (ceiling, 30.0);
	EXPECT_LT (ceiling, 40.0);
}

TEST (BandFilter, StaysStableWithTheCornerHeldBelowNyquist)
{
	// A band-pass whose corner had to be held (625 Hz at 800 Hz): an impulse
	// rings out to nothing instead of growing.
	BandFilter filter;
	filter.setCoefficients (FilterType::kBandPass, BandFilter::prewarpedGain (kPi * 625.0, 800.0), 1.0 / 0.45);
	double peak = std::fabs (filter.tick (1.0));
	double last = 0.0;
	for (int n = 0; n < 20000; ++n)
	{
		last = filter.tick (0.0);
		peak = std::max (peak, std::fabs (last));
	}
	EXPECT_LT (peak, 1.0);
	EXPECT_LT (std::fabs (last), 1e-12);
}

TEST (ListEntry, MapsValuesIntoTheListWhateverTheyAre)
{
	for (int k = 0; k <= 20; ++k)
		EXPECT_EQ (listEntry (k / 20.0, 21), k) << k;
	for (int k = 0; k <= 6; ++k)
		EXPECT_EQ (listEntry (k / 6.0, 7), k) << k;
	EXPECT_EQ (listEntry (0.5, 21), 10);
	EXPECT_EQ (listEntry (20.0 / 21.0, 21), 20);
	EXPECT_EQ (listEntry (0.1, 7), 0);
	EXPECT_EQ (listEntry (-0.25, 21), 0);
	EXPECT_EQ (listEntry (std::numeric_limits<double>::quiet_NaN (), 21), 0);
	EXPECT_EQ (listEntry (1.5, 21), 20);
	EXPECT_EQ (listEntry (1e300, 7), 6);
	EXPECT_EQ (listEntry (std::numeric_limits<double>::infinity (), 7), 6);
	EXPECT_EQ (listEntry (-std::numeric_limits<double>::infinity (), 7), 0);
}

TEST (GainTables, HoldTheDecibelValuesAsLinearFactors)
{
	const GainTables tables = makeGainTables ();
	auto db = [] (double v) { return 20.0 * std::log10 (v); };
	EXPECT_NEAR (db (tables.bandGainTable[0]), -1.5, 1e-12);
	EXPECT_NEAR (db (tables.bandGainTable[10]), 6.0, 1e-12);
	EXPECT_NEAR (db (tables.bandGainTable[20]), 19.5, 1e-12);
	EXPECT_NEAR (db (tables.twoK5GainTable[10]), 3.15, 1e-12);
	EXPECT_NEAR (db (tables.yselGainTable[0]), -16.0, 1e-12);
	EXPECT_NEAR (db (tables.yselGainTable[20]), 16.4, 1e-12);
	for (int i = 0; i < kGainEntries; ++i)
		EXPECT_NEAR (db (tables.bandGainTable[i]) - db (tables.twoK5GainTable[i]), 2.85, 1e-12) << i;

	EXPECT_NEAR (db (inputGain (1.0)), -3.0, 1e-12);
	EXPECT_NEAR (db (inputGain (0.5)), -9.0, 1e-12);
	EXPECT_NEAR (db (inputGain (0.0)), -15.0, 1e-12);
	EXPECT_NEAR (db (inputGain (std::numeric_limits<double>::quiet_NaN ())), -15.0, 1e-12);
}

TEST (DryDelayLine, KeepsItsLengthAndFollowsANewOne)
{
	DryDelayLine line;
	EXPECT_EQ (line.exchange (5.0), 5.0); // empty: passes through
	line.bringToLength (3);
	EXPECT_EQ (line.length (), 3);
	std::vector<double> out;
	for (int i = 1; i <= 5; ++i)
		out.push_back (line.exchange (i));
	EXPECT_EQ (out, (std::vector<double> {0, 0, 0, 1, 2}));
	// Holds 3, 4, 5. Shortening drops the oldest; lengthening appends zeros.
	line.bringToLength (1);
	EXPECT_EQ (line.exchange (6.0), 5.0);
	line.bringToLength (3);
	out.clear ();
	for (int i = 7; i <= 10; ++i)
		out.push_back (line.exchange (i));
	EXPECT_EQ (out, (std::vector<double> {6, 0, 0, 7}));
	line.bringToLength (-4);
	EXPECT_EQ (line.length (), 0);
	line.bringToLength (1000);
	EXPECT_EQ (line.length (), DryDelayLine::kCapacity);
}

} // namespace
