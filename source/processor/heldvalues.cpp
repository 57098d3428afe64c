/*
 * Keeps the nine parameter values in named atomic fields, reached by ID through a table of member
 * pointers, so value and setValue need no switch. The constructor seeds them from
 * kParameterDefaults; snapshot loads each field separately with relaxed order, so one block's view
 * may mix values from before and after a concurrent write.
 */
#include "processor/heldvalues.h"

#include "parameterdefaults.h"

namespace mirvant {
namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;

} // namespace

HeldValues::HeldValues () : bypass (kParameterDefaults[kParamBypass] > 0.5)
{
	// Starts at kParamZoom because ID 0 has no slot; bypass is set in the initialiser.
	for (Steinberg::Vst::ParamID id = kParamZoom; id < kNumParams; ++id)
		slot (id)->store (kParameterDefaults[id], kRelaxed);
}

const std::atomic<double>* HeldValues::slot (Steinberg::Vst::ParamID id) const
{
	// In ID order; Bypass (ID 0) is held apart as a flag.
	static constexpr std::atomic<double> HeldValues::*kSlots[kNumParams] = {
	    nullptr,
	    &HeldValues::paramZoom,
	    &HeldValues::paramInputAtten,
	    &HeldValues::paramYselFreq,
	    &HeldValues::paramYsel,
	    &HeldValues::param2k5,
	    &HeldValues::param650,
	    &HeldValues::param160,
	    &HeldValues::param40,
	    &HeldValues::paramSub,
	};
	// An ID of kNumParams or more, or Bypass's null entry, yields null, which value reads as 0 and
	// setValue ignores.
	return id < kNumParams && kSlots[id] ? &(this->*kSlots[id]) : nullptr;
}

std::atomic<double>* HeldValues::slot (Steinberg::Vst::ParamID id)
{
	return const_cast<std::atomic<double>*> (static_cast<const HeldValues*> (this)->slot (id));
}

double HeldValues::value (Steinberg::Vst::ParamID id) const
{
	const std::atomic<double>* held = slot (id);
	return held ? held->load (kRelaxed) : 0.0;
}

void HeldValues::setValue (Steinberg::Vst::ParamID id, double normalized)
{
	if (std::atomic<double>* held = slot (id))
		held->store (normalized, kRelaxed);
}

dsp::EngineParameters HeldValues::snapshot () const
{
	dsp::EngineParameters p {};
	p.paramInputAtten = paramInputAtten.load (kRelaxed);
	p.paramYselFreq = paramYselFreq.load (kRelaxed);
	p.paramYsel = paramYsel.load (kRelaxed);
	p.param2k5 = param2k5.load (kRelaxed);
	p.param650 = param650.load (kRelaxed);
	p.param160 = param160.load (kRelaxed);
	p.param40 = param40.load (kRelaxed);
	p.paramSub = paramSub.load (kRelaxed);
	p.bypass = isBypassed ();
	return p;
}

} // namespace mirvant
