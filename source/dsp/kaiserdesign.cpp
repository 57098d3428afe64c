/*
 * Designs Kaiser-windowed linear-phase FIR taps: the ideal band response, sampled around a centre
 * tap, times a window computed from the Bessel series.
 */
#include "dsp/kaiserdesign.h"

#include <cmath>

namespace mirvant {
namespace dsp {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The Bessel series needs only the square of its argument.
double besselI0FromSquare (double xSquared)
{
	double sum = 1.0;
	double term = 1.0;
	double d = 0.0;
	do
	{
		d += 2.0;
		term *= xSquared / (d * d);
		sum += term;
	} while (term > sum * 0.000001);
	return sum;
}

} // namespace

double besselI0 (double x) { return besselI0FromSquare (x * x); }

double kaiserBeta (double a)
{
	// Below 21 dB, or for NaN, beta is 0 and the window is rectangular.
	if (!(a >= 21.0))
		return 0.0;
	if (a > 50.0)
		return 0.1102 * (a - 8.7);
	return 0.5842 * std::pow (a - 21.0, 0.4) + 0.07886 * (a - 21.0);
}

void designKaiserFir (double fs, double fLow, double fHigh, int taps, double attenuationDb, double* out)
{
	const int half = (taps - 1) / 2;
	const double beta = kaiserBeta (attenuationDb);
	const double windowNorm = besselI0 (beta);
	const double halfSquared = static_cast<double> (half) * half;

	// The centre tap is twice the band width over fs: 0 to 24000 Hz at 96000 Hz gives 0.5.
	out[half] = 2.0 * (fHigh - fLow) / fs;
	for (int j = 1; j <= half; ++j)
	{
		const double ideal = (std::sin (2.0 * kPi * j * fHigh / fs) - std::sin (2.0 * kPi * j * fLow / fs)) / (kPi * j);
		// At j = half the argument is 0 and I0 is 1, so the outermost taps are ideal / I0(beta).
		const double window = besselI0FromSquare (beta * beta * (1.0 - static_cast<double> (j) * j / halfSquared));
		out[half + j] = window * ideal / windowNorm;
		// The mirrored taps give linear phase.
		out[half - j] = out[half + j];
	}
}

} // namespace dsp
} // namespace mirvant
