#include "dsp/equaliserengine.h"

#include "dsp/kaiserdesign.h"

#include <cmath>
#include <limits>

namespace mirvant {
namespace dsp {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Both decimators cut at the host's Nyquist rate: 24 kHz at a design rate of
// 96 kHz (x2) or 192 kHz (x4), with 100 dB of stop-band attenuation.
constexpr double kDecimatorEdge = 24000.0;
constexpr double kDecimatorAttenuation = 100.0;

// Band states that have decayed below this are noise far under any audio
// resolution; left alone they sink into subnormal numbers that cost CPU and
// keep the output on a residue instead of 0.
constexpr double kStateFloor = 1e-30;

template <typename Dec>
void designScaled (Dec& decimator, double designRate)
{
	double taps[Dec::kTaps];
	designKaiserFir (designRate, 0.0, kDecimatorEdge, Dec::kTaps, kDecimatorAttenuation, taps);
	// Scaled by the factor: zero-stuffing keeps one sub-sample in n, so the
	// pair passes low frequencies at unit gain.
	for (double& t : taps)
		t *= Dec::kFactor;
	decimator.setTaps (taps);
}

// A ringing filter decays through the subnormal range of the sample type
// (in 32-bit below 1.2e-38, long before the states reach their floor) and
// such samples cost the host CPU in every later stage and are flagged by its
// output checks. They are far below any audible level: they become 0.
template <typename Sample>
void clearSubnormals (Sample* samples, int numSamples)
{
	for (int s = 0; s < numSamples; ++s)
		if (std::fabs (samples[s]) < std::numeric_limits<Sample>::min ())
			samples[s] = Sample (0);
}

} // namespace

EqualiserEngine::EqualiserEngine ()
: kernelChoice (fastestKernel ()), kernels (&kernelsOf (kernelChoice)), gainTables (makeGainTables ())
{
}

bool EqualiserEngine::useKernels (KernelKind kind)
{
	if (!cpuRuns (kind))
		return false;
	kernelChoice = kind;
	kernels = &kernelsOf (kind);
	return true;
}

void EqualiserEngine::designDecimators ()
{
	for (int c = 0; c < kMaxChannels; ++c)
	{
		designScaled (decimators2x[c], 96000.0);
		designScaled (decimators4x[c], 192000.0);
	}
}

void EqualiserEngine::setSampleRate (double hostRate)
{
	oversamplingMode = hostRate <= 48000.0 ? kOversampling4x : hostRate <= 96000.0 ? kOversampling2x : kOversampling1x;
	const double oversampledRate = hostRate * factor ();
	for (int b = 0; b < kNumFixedBands; ++b)
	{
		const FixedBand& band = kFixedBands[b];
		const double g = BandFilter::prewarpedGain (band.piTimesFrequency, oversampledRate);
		for (auto& filter : bandFilters[b])
			filter.setCoefficients (band.type, g, band.damping);
	}
}

int EqualiserEngine::latencySamples () const
{
	switch (oversamplingMode)
	{
		case kOversampling1x: return 0;
		case kOversampling2x: return latency2x;
		default: return latency4x;
	}
}

void EqualiserEngine::updateYselBand (double oversampledRate, double paramYselFreq)
{
	const double f = yselFrequencyTable[listEntry (paramYselFreq, kNumYselFrequencies)];
	const double g = BandFilter::gainForAngle ((f / oversampledRate) * kPi);
	for (auto& filter : bandFilters[kBandYsel])
		filter.setCoefficients (FilterType::kHighPass, g, kYselDamping);
}

void EqualiserEngine::updateBandGains (const EngineParameters& p) { lookUpBandGains (p, bandGains); }

void EqualiserEngine::lookUpBandGains (const EngineParameters& p, double (&weights)[kNumBands]) const
{
	weights[kBandSub] = gainTables.bandGainTable[listEntry (p.paramSub, kGainEntries)];
	weights[kBand40] = gainTables.bandGainTable[listEntry (p.param40, kGainEntries)];
	weights[kBand160] = gainTables.bandGainTable[listEntry (p.param160, kGainEntries)];
	weights[kBand650] = gainTables.bandGainTable[listEntry (p.param650, kGainEntries)];
	weights[kBand2k5] = gainTables.twoK5GainTable[listEntry (p.param2k5, kGainEntries)];
	// The first "Ysel Freq" entry is "off": its 0 Hz corner freezes the band's
	// states, and a frozen high-pass would add a constant offset, so the band
	// is silenced for every value that selects that entry.
	const bool yselOff = listEntry (p.paramYselFreq, kNumYselFrequencies) == 0;
	weights[kBandYsel] = yselOff ? 0.0 : gainTables.yselGainTable[listEntry (p.paramYsel, kGainEntries)];
}

bool EqualiserEngine::holdsNoSound (int channels, const EngineParameters& params) const
{
	// The weights this block would use: a band without weight (Ysel while
	// "off", its states frozen) never reaches the output, whatever it holds.
	double weights[kNumBands];
	lookUpBandGains (params, weights);
	if (channels > kMaxChannels)
		channels = kMaxChannels;
	for (int c = 0; c < channels; ++c)
	{
		// Every value the line holds, even beyond the current latency: a later
		// change of factor may still bring it out.
		if (!delayLines[c].holdsOnlyZeros ())
			return false;
		if (oversamplingMode == kOversampling2x && !decimators2x[c].historyIsSilent ())
			return false;
		if (oversamplingMode == kOversampling4x && !decimators4x[c].historyIsSilent ())
			return false;
		for (int b = 0; b < kNumBands; ++b)
		{
			const BandFilter& f = bandFilters[b][c];
			if (weights[b] != 0.0 && (f.ic1eq != 0.0 || f.ic2eq != 0.0))
				return false;
		}
	}
	return true;
}

template <typename Sample>
void EqualiserEngine::processBlock (const Sample* const* in, Sample* const* out, int channels, double hostRate,
                                    int numSamples, const EngineParameters& params)
{
	const double gain = inputGain (params.paramInputAtten);
	updateYselBand (hostRate * factor (), params.paramYselFreq);
	updateBandGains (params);
	const int lineLength = latencySamples ();
	if (channels > kMaxChannels)
		channels = kMaxChannels;
	if (channels <= 0 || numSamples < 0)
		numSamples = 0;
	for (int c = 0; c < channels; ++c)
		delayLines[c].bringToLength (lineLength);

	BandLanes lanes;
	lanes.load (bandFilters, bandGains, channels, factor ());
	for (int start = 0; start < numSamples; start += kChunk)
	{
		const int count = numSamples - start < kChunk ? numSamples - start : kChunk;
		processChunk (in, out, channels, start, count, gain, params.bypass, lanes);
	}
	lanes.store (bandFilters, channels);
	for (int c = 0; c < channels; ++c)
		settleChannel (c);
	// Bypass passes the input bit for bit, whatever it holds.
	if (!params.bypass)
		for (int c = 0; c < channels; ++c)
			clearSubnormals (out[c], numSamples);
}

template <typename Sample>
void EqualiserEngine::processChunk (const Sample* const* in, Sample* const* out, int channels, int start, int count,
                                    double gain, bool bypass, BandLanes& lanes)
{
	// The whole chunk is read before any of it is written: in and out may be
	// the same buffers.
	double raw[kMaxChannels][kChunk];
	double attenuated[kMaxChannels][kChunk];
	for (int c = 0; c < channels; ++c)
		for (int s = 0; s < count; ++s)
		{
			raw[c][s] = static_cast<double> (in[c][start + s]);
			attenuated[c][s] = raw[c][s] * gain;
		}

	double wet[kMaxChannels][kChunk];
	switch (oversamplingMode)
	{
		case kOversampling1x:
		{
			double* const y[kMaxChannels] = {wet[0], wet[1]};
			kernels->runBands (lanes, attenuated[0], attenuated[1], channels, count, y);
			break;
		}
		case kOversampling2x: filterAndDecimate (decimators2x, lanes, attenuated, channels, count, wet); break;
		default: filterAndDecimate (decimators4x, lanes, attenuated, channels, count, wet); break;
	}

	for (int c = 0; c < channels; ++c)
	{
		DryDelayLine& line = delayLines[c];
		Sample* o = out[c] + start;
		if (oversamplingMode == kOversampling1x)
			for (int s = 0; s < count; ++s)
				o[s] = static_cast<Sample> (bypass ? raw[c][s] : wet[c][s]);
		else
			for (int s = 0; s < count; ++s)
			{
				const double dry = line.exchange (raw[c][s]);
				o[s] = static_cast<Sample> (bypass ? dry : wet[c][s]);
			}
	}
}

template <typename Dec>
void EqualiserEngine::filterAndDecimate (Dec (&decimators)[kMaxChannels], BandLanes& lanes,
                                         const double (&x)[kMaxChannels][kChunk], int channels, int count,
                                         double (&wet)[kMaxChannels][kChunk])
{
	constexpr int n = Dec::kFactor;
	// The band filters write each channel's sub-samples straight into its
	// decimator's history, phase by phase.
	double* y[kMaxChannels * n] {};
	for (int c = 0; c < channels; ++c)
	{
		decimators[c].reserve (count);
		for (int j = 0; j < n; ++j)
			y[c * n + j] = decimators[c].phaseInput (j);
	}
	kernels->runBands (lanes, x[0], x[1], channels, count, y);

	for (int c = 0; c < channels; ++c)
	{
		TapRun runs[Dec::kMaxTapRuns];
		const int runCount = decimators[c].tapRuns (runs);
		kernels->decimate (runs, runCount, count, wet[c]);
		decimators[c].advance (count);
	}
}

void EqualiserEngine::settleChannel (int c)
{
	// A non-finite input sample would otherwise poison the channel's states
	// for good: start the channel afresh so the next block is finite again.
	bool finite = decimators2x[c].historyIsFinite () && decimators4x[c].historyIsFinite ();
	for (int b = 0; b < kNumBands; ++b)
		finite = finite && std::isfinite (bandFilters[b][c].ic1eq) && std::isfinite (bandFilters[b][c].ic2eq);
	if (!finite)
	{
		for (int b = 0; b < kNumBands; ++b)
			bandFilters[b][c].clearState ();
		decimators2x[c].clearHistory ();
		decimators4x[c].clearHistory ();
	}

	for (int b = 0; b < kNumBands; ++b)
	{
		BandFilter& f = bandFilters[b][c];
		if (std::fabs (f.ic1eq) < kStateFloor)
			f.ic1eq = 0.0;
		if (std::fabs (f.ic2eq) < kStateFloor)
			f.ic2eq = 0.0;
	}
}

template void EqualiserEngine::processBlock<float> (const float* const*, float* const*, int, double, int,
                                                    const EngineParameters&);
template void EqualiserEngine::processBlock<double> (const double* const*, double* const*, int, double, int,
                                                     const EngineParameters&);

} // namespace dsp
} // namespace mirvant
