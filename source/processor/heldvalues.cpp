#include "processor/heldvalues.h"

namespace mirvant {
namespace {

// What a fresh processor holds, in ID order (the Bypass slot is unused):
// Zoom at 50%, input attenuation at 0 dB of its list, Ysel off at 0.0, the
// five fixed bands at their middle entry.
constexpr double kDefaults[kNumParams] = {0.0, 0.0, 1.0, 0.0, 0.0, 0.5, 0.5, 0.5, 0.5, 0.5};

} // namespace

HeldValues::HeldValues ()
{
	for (int i = 0; i < kNumParams; ++i)
		values[i].store (kDefaults[i], std::memory_order_relaxed);
}

double HeldValues::value (Steinberg::Vst::ParamID id) const
{
	return holds (id) ? values[id].load (std::memory_order_relaxed) : 0.0;
}

void HeldValues::setValue (Steinberg::Vst::ParamID id, double normalized)
{
	if (holds (id))
		values[id].store (normalized, std::memory_order_relaxed);
}

dsp::EngineParameters HeldValues::snapshot () const
{
	dsp::EngineParameters p;
	p.inputAtten = value (kParamInputAtten);
	p.yselFreq = value (kParamYselFreq);
	p.ysel = value (kParamYsel);
	p.twoK5 = value (kParam2k5);
	p.band650 = value (kParam650);
	p.band160 = value (kParam160);
	p.band40 = value (kParam40);
	p.sub = value (kParamSub);
	p.bypass = bypass ();
	return p;
}

} // namespace mirvant
