// The whole processor's magnitude response, measured with a sum of steady
// sines through process, against the analytic response of the six bands:
// input gain times the weighted sum of four band-passes s / (s^2 + k s + 1)
// and two high-passes s^2 / (s^2 + k s + 1), s = j tan(pi F / fsOS) / g.
#include "processorrig.h"

#include <gtest/gtest.h>

#include <complex>

namespace tamsirel_test {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct AnalyticBand
{
	bool highPass;
	double frequency;
	double q;
	double gainDb; // weight; -infinity for a silenced band
};

struct Setting
{
	const char* name;
	std::vector<std::pair<ParamID, double>> values;
	double inputGainDb;
	AnalyticBand bands[6];
};

constexpr double kOff = -1e9;

std::complex<double> bandResponse (const AnalyticBand& band, double frequency, double oversampledRate)
{
	const double g = std::tan (kPi * band.frequency / oversampledRate);
	const std::complex<double> s (0.0, std::tan (kPi * frequency / oversampledRate) / g);
	const std::complex<double> denominator = s * s + s / band.q + 1.0;
	return (band.highPass ? s * s : s) / denominator;
}

double analyticDb (const Setting& setting, double frequency, double oversampledRate)
{
	std::complex<double> sum = 0.0;
	for (const AnalyticBand& band : setting.bands)
		if (band.gainDb > kOff)
			sum += std::pow (10.0, band.gainDb / 20.0) * bandResponse (band, frequency, oversampledRate);
	return setting.inputGainDb + 20.0 * std::log10 (std::abs (sum));
}

// The settings under test, with the weights that the gain lists give them.
const std::vector<Setting>& settings ()
{
	static const std::vector<Setting> all {
	    {"Defaults",
	     {},
	     -3.0,
	     {{false, 10, 0.465, 6.0}, {false, 39, 0.465, 6.0}, {false, 155, 0.465, 6.0}, {false, 625, 0.45, 6.0},
	      {true, 12.5, 0.01, 3.15}, {true, 0, 0.01, kOff}}},
	    {"MixedWithYselAt78Hz",
	     {{kParamSub, 1.0}, {kParam40, 0.0}, {kParam160, 0.25}, {kParam650, 0.75}, {kParam2k5, 0.1},
	      {kParamYselFreq, 3.0 / 6.0}, {kParamYsel, 0.5}, {kParamInputAtten, 0.5}},
	     -9.0,
	     {{false, 10, 0.465, 19.5}, {false, 39, 0.465, -1.5}, {false, 155, 0.465, -0.1}, {false, 625, 0.45, 14.75},
	      {true, 12.5, 0.01, -4.15}, {true, 78, 0.01, -1.5}}},
	    {"AllDownYselAt350Hz",
	     {{kParamSub, 0.0}, {kParam40, 0.0}, {kParam160, 0.0}, {kParam650, 0.0}, {kParam2k5, 0.0},
	      {kParamYselFreq, 1.0}, {kParamYsel, 1.0}, {kParamInputAtten, 0.0}},
	     -15.0,
	     {{false, 10, 0.465, -1.5}, {false, 39, 0.465, -1.5}, {false, 155, 0.465, -1.5}, {false, 625, 0.45, -1.5},
	      {true, 12.5, 0.01, -4.35}, {true, 350, 0.01, 16.4}}},
	    {"TopBandsUpYselAt19Hz5",
	     {{kParam2k5, 0.95}, {kParamYselFreq, 1.0 / 6.0}, {kParamYsel, 0.8}, {kParamInputAtten, 0.05}},
	     -14.4,
	     {{false, 10, 0.465, 6.0}, {false, 39, 0.465, 6.0}, {false, 155, 0.465, 6.0}, {false, 625, 0.45, 6.0},
	      {true, 12.5, 0.01, 16.55}, {true, 19.5, 0.01, 11.7}}},
	};
	return all;
}

// Whole-hertz tones, log-spaced from 20 Hz to 10 kHz: over a one-second
// window each sits exactly on its own DFT bin.
std::vector<int> testFrequencies ()
{
	std::vector<int> f;
	for (int i = 0; i < 28; ++i)
	{
		const int hz = static_cast<int> (std::lround (20.0 * std::pow (500.0, i / 27.0)));
		if (f.empty () || hz != f.back ())
			f.push_back (hz);
	}
	return f;
}

struct Rate
{
	int hostRate;
	int factor;
};

class MagnitudeResponse : public ::testing::TestWithParam<std::tuple<Rate, int>>
{
};

template <typename T>
void checkResponse (const Rate& rate, const Setting& setting, double toleranceDb)
{
	auto processor = makeProcessor (rate.hostRate, kSampleSizeOf<T>);
	applyParameters (*processor, setting.values);

	const std::vector<int> tones = testFrequencies ();
	const double amplitude = 0.02;
	const size_t window = static_cast<size_t> (rate.hostRate);
	const size_t settle = window; // past every band's transient
	Signal<T> input (1, std::vector<T> (settle + window));
	for (size_t n = 0; n < input[0].size (); ++n)
	{
		double x = 0.0;
		for (size_t i = 0; i < tones.size (); ++i)
			x += amplitude * std::sin (2.0 * kPi * tones[i] * static_cast<double> (n) / rate.hostRate + 0.7 * static_cast<double> (i));
		input[0][n] = static_cast<T> (x);
	}
	const Signal<T> output = processInBlocks (*processor, input, {512});

	const double oversampledRate = static_cast<double> (rate.hostRate) * rate.factor;
	for (size_t i = 0; i < tones.size (); ++i)
	{
		std::complex<double> in = 0.0, out = 0.0;
		for (size_t n = settle; n < settle + window; ++n)
		{
			const std::complex<double> basis = std::polar (1.0, -2.0 * kPi * tones[i] * static_cast<double> (n) / rate.hostRate);
			in += static_cast<double> (input[0][n]) * basis;
			out += static_cast<double> (output[0][n]) * basis;
		}
		const double measuredDb = 20.0 * std::log10 (std::abs (out) / std::abs (in));
		EXPECT_NEAR (measuredDb, analyticDb (setting, tones[i], oversampledRate), toleranceDb)
		    << setting.name << " at " << tones[i] << " Hz, host rate " << rate.hostRate;
	}
}

TEST_P (MagnitudeResponse, FollowsTheWeightedSumOfTheSixBands)
{
	const auto [rate, settingIndex] = GetParam ();
	checkResponse<double> (rate, settings ()[static_cast<size_t> (settingIndex)], 0.05);
}

INSTANTIATE_TEST_SUITE_P (HostRates, MagnitudeResponse,
                          ::testing::Combine (::testing::Values (Rate {44100, 4}, Rate {48000, 4}, Rate {96000, 2}),
                                              ::testing::Range (0, 4)));

TEST (MagnitudeResponse32, SinglePrecisionBlocksFollowTheSameResponse)
{
	checkResponse<float> (Rate {48000, 4}, settings ()[1], 0.05);
}

} // namespace
} // namespace tamsirel_test

namespace tamsirel_test {
namespace {

// Every "Ysel Freq" value that selects the list's "off" entry silences the
// band, not only 0.0: the band's states freeze at a 0 Hz corner, and a frozen
// high-pass left in the sum would add a constant offset.
TEST (YselBand, EveryValueThatSelectsOffSilencesTheBand)
{
	auto exactlyOff = makeProcessor (48000.0);
	auto belowSecondEntry = makeProcessor (48000.0);
	for (auto* p : {&exactlyOff, &belowSecondEntry})
		applyParameters (**p, {{kParamYselFreq, 1.0}, {kParamYsel, 1.0}});
	const Signal<double> input = noise<double> (2, 3000);
	const Signal<double> before = processInBlocks (*exactlyOff, input, {1000});
	EXPECT_EQ (processInBlocks (*belowSecondEntry, input, {1000}), before);

	applyParameters (*exactlyOff, {{kParamYselFreq, 0.0}});
	applyParameters (*belowSecondEntry, {{kParamYselFreq, 0.1}});
	const Signal<double> silence (2, std::vector<double> (48000, 0.0));
	const Signal<double> a = processInBlocks (*exactlyOff, silence, {1000});
	EXPECT_EQ (processInBlocks (*belowSecondEntry, silence, {1000}), a);
	EXPECT_LT (std::fabs (a[0].back ()), 1e-6); // decays, no offset
}

} // namespace
} // namespace tamsirel_test
