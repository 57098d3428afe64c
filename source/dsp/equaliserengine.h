// The equaliser engine: input attenuation, zero-stuffing oversampling, six
// parallel band filters with table-driven weights, decimation back to the host
// rate, and the latency-matched dry path that bypass switches to.
#pragma once

#include "dsp/bandfilter.h"
#include "dsp/bands.h"
#include "dsp/decimator.h"
#include "dsp/drydelay.h"
#include "dsp/gaintables.h"

namespace mirvant {
namespace dsp {

// The held parameter values one block works with (normalized, 0..1).
struct EngineParameters
{
	double inputAtten = 1.0;
	double yselFreq = 0.0;
	double ysel = 0.0;
	double twoK5 = 0.5;
	double band650 = 0.5;
	double band160 = 0.5;
	double band40 = 0.5;
	double sub = 0.5;
	bool bypass = false;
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
	using Decimator2x = Decimator<2, 49>;
	using Decimator4x = Decimator<4, 193>;
	static constexpr int kLatency2x = Decimator2x::kDelay; // 12 host samples
	static constexpr int kLatency4x = Decimator4x::kDelay; // 24 host samples

	EqualiserEngine ();

	// Designs the two decimation filters for both channels. The taps depend on
	// nothing but constants: the band edge sits at the host's Nyquist rate.
	void designDecimators ();

	// Chooses the oversampling factor from the host rate and sets the five
	// fixed bands at the oversampled rate. Filter states carry on.
	void setSampleRate (double hostRate);

	OversamplingMode oversamplingMode () const { return mode; }
	int factor () const { return mode == kOversampling4x ? 4 : mode == kOversampling2x ? 2 : 1; }
	int latencySamples () const;

	// One block of `channels` (at most kMaxChannels) channels. Each input
	// sample is read before the output sample of the same index is written,
	// so in and out may be the same buffers.
	template <typename Sample>
	void processBlock (const Sample* const* in, Sample* const* out, int channels, double hostRate,
	                   int numSamples, const EngineParameters& params);

	// Read access for diagnostics and tests.
	const BandFilter& bandFilter (int band, int channel) const { return bandFilters[band][channel]; }
	const Decimator2x& decimator2x (int channel) const { return decimators2x[channel]; }
	const Decimator4x& decimator4x (int channel) const { return decimators4x[channel]; }
	const DryDelayLine& delayLine (int channel) const { return delayLines[channel]; }

private:
	void updateYselBand (double oversampledRate, double yselFreq);
	void updateBandGains (const EngineParameters& params);
	void settleChannel (int channel);

	template <typename Sample, int Factor, typename Dec>
	void processChannel (const Sample* in, Sample* out, int numSamples, double gain, bool bypass,
	                     BandFilter* filters, Dec* decimator, DryDelayLine& line);

	OversamplingMode mode = kOversampling4x;
	BandFilter bandFilters[kNumBands][kMaxChannels];
	double bandGains[kNumBands] {};
	GainTables gainTables;
	Decimator2x decimators2x[kMaxChannels];
	Decimator4x decimators4x[kMaxChannels];
	DryDelayLine delayLines[kMaxChannels];
};

} // namespace dsp
} // namespace mirvant
