#include "processor/tamsirelprocessor.h"

#include "processor/audioblock.h"
#include "processor/componentstate.h"
#include "normalizedvalue.h"

#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <cmath>

namespace mirvant {

using namespace Steinberg;
using namespace Steinberg::Vst;

TamsirelProcessor::TamsirelProcessor ()
{
	setControllerClass (kControllerUID);
}

FUnknown* TamsirelProcessor::createInstance (void* /*context*/)
{
	return static_cast<IAudioProcessor*> (new TamsirelProcessor);
}

tresult PLUGIN_API TamsirelProcessor::initialize (FUnknown* context)
{
	// Without a host context the base accepts every call; a second pair of
	// buses would leave the host with four.
	if (getBusCount (kAudio, kInput) > 0 || getBusCount (kAudio, kOutput) > 0)
		return kResultFalse;
	const tresult result = AudioEffect::initialize (context);
	if (result != kResultOk)
		return result;
	addAudioInput (STR16 ("Audio Input"), SpeakerArr::kStereo);
	addAudioOutput (STR16 ("Audio Output"), SpeakerArr::kStereo);
	engine.designDecimators ();
	return kResultOk;
}

tresult PLUGIN_API TamsirelProcessor::terminate ()
{
	// Buses go; parameter values and the audio state stay.
	return AudioEffect::terminate ();
}

tresult PLUGIN_API TamsirelProcessor::setActive (TBool state)
{
	// Neither activation nor deactivation resets the filters or delay lines.
	return AudioEffect::setActive (state);
}

tresult PLUGIN_API TamsirelProcessor::canProcessSampleSize (int32 symbolicSampleSize)
{
	return symbolicSampleSize == kSample32 || symbolicSampleSize == kSample64 ? kResultTrue : kResultFalse;
}

uint32 PLUGIN_API TamsirelProcessor::getLatencySamples ()
{
	return static_cast<uint32> (engine.latencySamples ());
}

tresult PLUGIN_API TamsirelProcessor::setupProcessing (ProcessSetup& setup)
{
	// A rate that is not a positive number cannot set any filter; keep the
	// last good setup rather than run on coefficients that are not numbers.
	if (!(setup.sampleRate > 0.0) || !std::isfinite (setup.sampleRate))
		return kResultFalse;
	engine.setSampleRate (setup.sampleRate);
	return AudioEffect::setupProcessing (setup);
}

void TamsirelProcessor::takeParameterChanges (IParameterChanges* changes)
{
	if (!changes)
		return;
	const int32 count = changes->getParameterCount ();
	for (int32 i = 0; i < count; ++i)
	{
		IParamValueQueue* queue = changes->getParameterData (i);
		if (!queue)
			continue;
		const int32 points = queue->getPointCount ();
		if (points <= 0)
			continue;
		// The last point holds for the whole block.
		int32 offset = 0;
		ParamValue value = 0.0;
		if (queue->getPoint (points - 1, offset, value) != kResultOk)
			continue;
		const ParamID id = queue->getParameterId ();
		if (id == kParamBypass)
			held.setBypass (value > 0.5);
		else
			held.setValue (id, value);
	}
}

tresult PLUGIN_API TamsirelProcessor::process (ProcessData& data)
{
	takeParameterChanges (data.inputParameterChanges);

	AudioBlock block (data);
	if (!block.hasAudio ())
		return kResultOk;

	block.copySilenceFlags ();
	const dsp::EngineParameters params = held.snapshot ();
	if (block.inputIsSilent () && engine.holdsNoSound (block.processedChannels (), params))
	{
		// Silence in, and nothing left to play: silence out, and the engine is
		// spared a block of zeros that would change nothing. While the latency
		// tail is still playing, a silent input is processed like any other, so
		// the tail is heard now and not when sound returns.
		block.clearOutputsNotShared ();
		return kResultOk;
	}

	if (data.symbolicSampleSize == kSample32)
		engine.processBlock (block.inputs32 (), block.outputs32 (), block.processedChannels (),
		                     processSetup.sampleRate, block.numSamples (), params);
	else
		engine.processBlock (block.inputs64 (), block.outputs64 (), block.processedChannels (),
		                     processSetup.sampleRate, block.numSamples (), params);
	block.clearUnprocessedOutputs ();
	block.unflagOutputsThatCarrySound ();
	return kResultOk;
}

tresult PLUGIN_API TamsirelProcessor::getState (IBStream* state)
{
	if (!state)
		return kResultFalse;
	ComponentState record;
	record.bypassWord = held.isBypassed () ? 1 : 0;
	for (int i = 0; i < ComponentState::kNumValues; ++i)
		record.values[i] = held.value (static_cast<ParamID> (i + 1));
	record.write (state);
	return kResultOk;
}

tresult PLUGIN_API TamsirelProcessor::setState (IBStream* state)
{
	ComponentState record;
	if (!record.read (state))
		return kResultFalse;
	held.setBypass (record.bypassed ());
	for (int i = 0; i < ComponentState::kNumValues; ++i)
		held.setValue (static_cast<ParamID> (i + 1), clampNormalized (record.values[i]));
	return kResultOk;
}

} // namespace mirvant
