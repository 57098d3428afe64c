/*
 * Gives AudioEffect a default ProcessSetup, bus helpers and IAudioProcessor answers that accept
 * only the current configuration. Until the host calls setupProcessing, the setup reads realtime,
 * 32-bit samples, 1024 samples per block and 44100 Hz. New buses go into the inherited bus lists
 * and are looked up by index with a range check. setBusArrangements accepts only an exact match
 * with the existing buses. Only 32-bit samples are accepted. setProcessing and process return
 * kNotImplemented here.
 */
#include "audioeffect.h"

namespace Steinberg {
namespace Vst {

AudioEffect::AudioEffect ()
{
	processSetup.processMode = kRealtime;
	processSetup.symbolicSampleSize = kSample32;
	processSetup.maxSamplesPerBlock = 1024;
	processSetup.sampleRate = 44100.0;
}

AudioBus* AudioEffect::addAudioInput (const TChar* name, SpeakerArrangement arr, BusType busType,
                                      int32 flags)
{
	auto* bus = new AudioBus (name, busType, flags, arr);
	// IPtr with false takes over the reference from new, so the list holds the only reference and
	// the returned raw pointer adds none.
	audioInputs.push_back (IPtr<Vst::Bus> (bus, false));
	return bus;
}

AudioBus* AudioEffect::addAudioOutput (const TChar* name, SpeakerArrangement arr, BusType busType,
                                       int32 flags)
{
	auto* bus = new AudioBus (name, busType, flags, arr);
	audioOutputs.push_back (IPtr<Vst::Bus> (bus, false));
	return bus;
}

static AudioBus* audioBusAt (BusList& list, int32 index)
{
	if (index < 0 || index >= static_cast<int32> (list.size ()))
		return nullptr;
	// Gives null for an index out of range or an entry that is not an AudioBus.
	return FCast<AudioBus> (list.at (static_cast<size_t> (index)).get ());
}

AudioBus* AudioEffect::getAudioInput (int32 index) { return audioBusAt (audioInputs, index); }
AudioBus* AudioEffect::getAudioOutput (int32 index) { return audioBusAt (audioOutputs, index); }

tresult PLUGIN_API AudioEffect::setBusArrangements (SpeakerArrangement* inputs, int32 numIns,
                                                    SpeakerArrangement* outputs, int32 numOuts)
{
	// Accept exactly the arrangement the buses already have.
	if (numIns < 0 || numOuts < 0 || numIns != static_cast<int32> (audioInputs.size ()) ||
	    numOuts != static_cast<int32> (audioOutputs.size ()))
		return kResultFalse;
	// A null array is accepted only with a count of 0, since the loop then never reads it; two
	// existing inputs against one offered are refused before any arrangement is compared.
	for (int32 i = 0; i < numIns; ++i)
	{
		auto* bus = getAudioInput (i);
		if (!bus || !inputs || bus->getArrangement () != inputs[i])
			return kResultFalse;
	}
	for (int32 i = 0; i < numOuts; ++i)
	{
		auto* bus = getAudioOutput (i);
		if (!bus || !outputs || bus->getArrangement () != outputs[i])
			return kResultFalse;
	}
	return kResultTrue;
}

tresult PLUGIN_API AudioEffect::getBusArrangement (BusDirection dir, int32 index,
                                                   SpeakerArrangement& arr)
{
	// A direction other than kInput or kOutput gives kInvalidArgument, as does an index out of
	// range.
	AudioBus* bus = dir == kInput ? getAudioInput (index) : dir == kOutput ? getAudioOutput (index) : nullptr;
	if (!bus)
		return kInvalidArgument;
	arr = bus->getArrangement ();
	return kResultTrue;
}

tresult PLUGIN_API AudioEffect::canProcessSampleSize (int32 symbolicSampleSize)
{
	// kSample64 is refused.
	return symbolicSampleSize == kSample32 ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API AudioEffect::setupProcessing (ProcessSetup& newSetup)
{
	// The rate, mode and block size are taken whatever the sample size; the
	// sample size only when the effect can process it.
	processSetup.processMode = newSetup.processMode;
	processSetup.maxSamplesPerBlock = newSetup.maxSamplesPerBlock;
	processSetup.sampleRate = newSetup.sampleRate;
	// A 64-bit request still updates rate, mode and block size, but the sample size stays 32-bit
	// and kResultFalse is returned.
	if (canProcessSampleSize (newSetup.symbolicSampleSize) != kResultTrue)
		return kResultFalse;
	processSetup.symbolicSampleSize = newSetup.symbolicSampleSize;
	return kResultOk;
}

tresult PLUGIN_API AudioEffect::setProcessing (TBool /*state*/) { return kNotImplemented; }

tresult PLUGIN_API AudioEffect::process (ProcessData& /*data*/) { return kNotImplemented; }

} // namespace Vst
} // namespace Steinberg
