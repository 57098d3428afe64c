// The plug-in's processing component: one main audio input and output bus
// (mono or stereo), parameter intake from the host's change queues, the
// equaliser engine, the reported latency and the saved state.
#pragma once

#include "dsp/equaliserengine.h"
#include "processor/heldvalues.h"
#include "vst3extra/audioeffect.h"

namespace mirvant {

class TamsirelProcessor : public Steinberg::Vst::AudioEffect
{
public:
	TamsirelProcessor ();

	// For the class factory: a new processor as its IAudioProcessor.
	static Steinberg::FUnknown* createInstance (void* context);

	// IPluginBase
	Steinberg::tresult PLUGIN_API initialize (Steinberg::FUnknown* context) SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API terminate () SMTG_OVERRIDE;

	// IComponent
	Steinberg::tresult PLUGIN_API setActive (Steinberg::TBool state) SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API setState (Steinberg::IBStream* state) SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API getState (Steinberg::IBStream* state) SMTG_OVERRIDE;

	// IAudioProcessor
	Steinberg::tresult PLUGIN_API setBusArrangements (Steinberg::Vst::SpeakerArrangement* inputs,
	                                                  Steinberg::int32 numIns,
	                                                  Steinberg::Vst::SpeakerArrangement* outputs,
	                                                  Steinberg::int32 numOuts) SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API canProcessSampleSize (Steinberg::int32 symbolicSampleSize) SMTG_OVERRIDE;
	Steinberg::uint32 PLUGIN_API getLatencySamples () SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API setupProcessing (Steinberg::Vst::ProcessSetup& setup) SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API process (Steinberg::Vst::ProcessData& data) SMTG_OVERRIDE;

	// Read access for diagnostics and tests.
	const dsp::EqualiserEngine& equaliser () const { return engine; }

private:
	void takeParameterChanges (Steinberg::Vst::IParameterChanges* changes);

	HeldValues held;
	dsp::EqualiserEngine engine;
};

} // namespace mirvant
