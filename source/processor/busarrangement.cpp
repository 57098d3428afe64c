// The processor's answer to the host's bus-arrangement offer: one input and
// one output bus, both mono or both stereo; any other pair of widths is
// declined after falling back to stereo, so the host reads back something
// the processor supports.
#include "processor/tamsirelprocessor.h"

namespace mirvant {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

void arrange (AudioBus& bus, SpeakerArrangement arrangement, const TChar* name)
{
	bus.setArrangement (arrangement);
	bus.setName (name);
}

} // namespace

tresult PLUGIN_API TamsirelProcessor::setBusArrangements (SpeakerArrangement* inputs, int32 numIns,
                                                          SpeakerArrangement* outputs, int32 numOuts)
{
	if (numIns != 1 || numOuts != 1 || !inputs || !outputs)
		return kResultFalse;
	const int32 inChannels = SpeakerArr::getChannelCount (inputs[0]);
	const int32 outChannels = SpeakerArr::getChannelCount (outputs[0]);

	AudioBus* input = getAudioInput (0);
	AudioBus* output = getAudioOutput (0);
	if (!input || !output)
		return kResultFalse;

	if (inChannels == 1 && outChannels == 1)
	{
		if (input->getArrangement () == inputs[0])
			return kResultOk;
		arrange (*input, inputs[0], STR16 ("Mono In"));
		arrange (*output, outputs[0], STR16 ("Mono Out"));
		return kResultOk;
	}
	if (inChannels == 2 && outChannels == 2)
	{
		arrange (*input, inputs[0], STR16 ("Stereo In"));
		arrange (*output, outputs[0], STR16 ("Stereo Out"));
		return kResultOk;
	}
	if (input->getArrangement () != SpeakerArr::kStereo)
	{
		arrange (*input, SpeakerArr::kStereo, STR16 ("Stereo In"));
		arrange (*output, SpeakerArr::kStereo, STR16 ("Stereo Out"));
	}
	return kResultFalse;
}

} // namespace mirvant
