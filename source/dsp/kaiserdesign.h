// Linear-phase FIR design by the Kaiser window, for the decimation filters.
#pragma once

namespace mirvant {
namespace dsp {

// The zeroth-order modified Bessel function of the first kind, by its power
// series, stopped once a term falls below a millionth of the sum.
double besselI0 (double x);

// The window's shape parameter for a stop-band attenuation in dB.
double kaiserBeta (double attenuationDb);

// Fills out[0 .. taps-1] with the band from fLow to fHigh (Hz, at the sampling
// rate fs) shaped by a Kaiser window. taps must be odd and at least 3.
void designKaiserFir (double fs, double fLow, double fHigh, int taps, double attenuationDb, double* out);

} // namespace dsp
} // namespace mirvant
