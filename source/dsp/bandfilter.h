// One band of the equaliser: a trapezoidal-integration (zero-delay-feedback)
// state-variable filter whose output is its high-pass, band-pass or low-pass
// response, picked by fixed weights.
#pragma once

#include <cmath>

namespace mirvant {
namespace dsp {

enum class FilterType
{
	kHighPass = 1,
	kBandPass = 2,
};

struct BandFilter
{
	double ic1eq = 0.0; // first integrator: carries the band-pass response
	double ic2eq = 0.0; // second integrator: carries the low-pass response
	double a1 = 0.0;
	double a1gk = 0.0;
	double a2 = 0.0;
	double a2gk = 0.0;
	double a3 = 0.0;
	double m0 = 0.0; // weight of the high-pass response
	double m1 = 0.0; // weight of the band-pass response
	double m2 = 0.0; // weight of the low-pass response

	// The highest angle w = pi * f / fs a corner may take: just below the
	// Nyquist frequency (w = pi / 2), where tan(w) grows without bound and
	// beyond which it turns negative and the filter unstable. Only very low
	// host rates (a few hundred hertz) bring a corner this high; the band then
	// sits as close below Nyquist as it can and stays stable.
	static constexpr double kMaxAngle = 0.49 * 3.14159265358979323846;

	// The prewarped integrator gain tan(w) for the angle w = pi * f / fs,
	// with w held below Nyquist.
	static double gainForAngle (double w) { return std::tan (w < kMaxAngle ? w : kMaxAngle); }

	// The same, given the product pi * f; the division stays out of the
	// sample loop.
	static double prewarpedGain (double piTimesFrequency, double sampleRate)
	{
		return gainForAngle ((1.0 / sampleRate) * piTimesFrequency);
	}

	// g: prewarped gain, k: damping (1 / Q). The integrator states carry on.
	void setCoefficients (FilterType type, double g, double k)
	{
		a1 = 1.0 / ((g + k) * g + 1.0);
		a1gk = a1 * (g + k);
		a2 = a1 * g;
		a2gk = a1gk * g;
		a3 = a2 * g;
		m0 = type == FilterType::kHighPass ? 1.0 : 0.0;
		m1 = type == FilterType::kBandPass ? 1.0 : 0.0;
		m2 = 0.0;
	}

	double tick (double x)
	{
		const double e = x - ic2eq;
		const double hp = a1 * e - a1gk * ic1eq;
		const double t1 = a2 * e - a2gk * ic1eq;
		const double bp = t1 + ic1eq;
		const double t2 = a3 * e + a2 * ic1eq;
		const double lp = t2 + ic2eq;
		const double ic1 = ic1eq;
		ic1eq = (t1 + t1) + ic1eq;
		ic2eq = ((e + e) * a3 + ic2eq) + 2.0 * (a2 * ic1);
		return m0 * hp + m1 * bp + m2 * lp;
	}

	void clearState ()
	{
		ic1eq = 0.0;
		ic2eq = 0.0;
	}
};

} // namespace dsp
} // namespace mirvant
