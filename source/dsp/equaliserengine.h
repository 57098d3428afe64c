// The equaliser engine: input attenuation, zero-stuffing oversampling, six
// parallel band filters with table-driven weights, decimation back to the host
// rate, and the latency-matched dry path that bypass switches to.
#pragma once

#include "dsp/bandfilter.h"
#include "dsp/bands.h"
#include "dsp/decimator.h"
#include "dsp/drydelay.h"
#include "dsp/gaintables.h"
#include "dsp/kernels/kernels.h"

namespace mirvant {
namespace dsp {

// The held parameter values one block works with (normalized, 0..1), as
// the processor hands them over; it holds the defaults.
struct EngineParameters
{
	double paramInputAtten;
	double paramYselFreq;
	double paramYsel;
	double param2k5;
	double param650;
	double param160;
	double param40;
	double paramSub;
	bool bypass;
};

enum OversamplingMode
{
	kOversampling1x = 0,
	kOversampling2x = 1,
	kOversampling4x = 2,
};

class EqualiserEngine
{
public:
	static constexpr int kMaxChannels = 2;
	// Tap counts of the twofold and fourfold decimation filters.
	static constexpr int taps2x = 49;
	static constexpr int taps4x = 193;
	using Decimator2x = Decimator<2, taps2x>;
	using Decimator4x = Decimator<4, taps4x>;
	// The latency in host samples at twofold and fourfold oversampling: the
	// decimators' delay (the band filters add none).
	static constexpr int latency2x = Decimator2x::kDelay; // 12
	static constexpr int latency4x = Decimator4x::kDelay; // 24

	EqualiserEngine ();

	// The inner loops run on the fastest kernels this CPU has. Tests and
	// benchmarks may ask for others; a kind the CPU cannot run is refused.
	bool useKernels (KernelKind kind);
	KernelKind kernelKind () const { return kernelChoice; }

	// Designs the two decimation filters for both channels. The taps depend on
	// nothing but constants: the band edge sits at the host's Nyquist rate.
	void designDecimators ();

	// Chooses the oversampling factor from the host rate and sets the five
	// fixed bands at the oversampled rate. Filter states carry on.
	void setSampleRate (double hostRate);

	OversamplingMode getOversamplingMode () const { return oversamplingMode; }
	int factor () const
	{
		return oversamplingMode == kOversampling4x ? 4 : oversamplingMode == kOversampling2x ? 2 : 1;
	}
	int latencySamples () const;

	// One block of `channels` (at most kMaxChannels) channels. Each input
	// sample is read before the output sample of the same index is written,
	// so in and out may be the same buffers.
	template <typename Sample>
	void processBlock (const Sample* const* in, Sample* const* out, int channels, double hostRate,
	                   int numSamples, const EngineParameters& params);

	// True when the engine has nothing left to play on channels 0 to
	// `channels` - 1: no sample waiting in the dry line or the decimator, and
	// no band that reaches the output still ringing. Processing a block of
	// zeros would then write zeros and change nothing that is ever heard, so
	// such a block may be skipped. Reads a few hundred values per channel.
	bool holdsNoSound (int channels, const EngineParameters& params) const;

	// Read access for diagnostics and tests.
	const BandFilter& bandFilter (int band, int channel) const { return bandFilters[band][channel]; }
	const Decimator2x& decimator2x (int channel) const { return decimators2x[channel]; }
	const Decimator4x& decimator4x (int channel) const { return decimators4x[channel]; }
	const DryDelayLine& delayLine (int channel) const { return delayLines[channel]; }

private:
	void updateYselBand (double oversampledRate, double paramYselFreq);
	void updateBandGains (const EngineParameters& params);
	void lookUpBandGains (const EngineParameters& params, double (&weights)[kNumBands]) const;
	void settleChannel (int channel);

	// Host samples per pass of the inner loops: the band filters run over a
	// whole chunk before the decimators do.
	static constexpr int kChunk = 128;
	static_assert (kChunk <= Decimator4x::kMaxRun && kChunk <= Decimator2x::kMaxRun, "a chunk must fit a run");

	template <typename Sample>
	void processChunk (const Sample* const* in, Sample* const* out, int channels, int start, int count, double gain,
	                   bool bypass, BandLanes& lanes);
	template <typename Dec>
	void filterAndDecimate (Dec (&decimators)[kMaxChannels], BandLanes& lanes, const double (&x)[kMaxChannels][kChunk],
	                        int channels, int count, double (&wet)[kMaxChannels][kChunk]);

	KernelKind kernelChoice;
	const Kernels* kernels;
	OversamplingMode oversamplingMode = kOversampling4x;
	BandFilter bandFilters[kNumBands][kMaxChannels];
	double bandGains[kNumBands] {};
	GainTables gainTables;
	Decimator2x decimators2x[kMaxChannels];
	Decimator4x decimators4x[kMaxChannels];
	DryDelayLine delayLines[kMaxChannels];
};

} // namespace dsp
} // namespace mirvant
