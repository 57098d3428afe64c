// Audio buffers for one input and one output bus and the ProcessData that
// hands them, with a block's parameter changes, to a processor.
#pragma once

#include "parameterchanges.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"

#include <type_traits>
#include <vector>

namespace hostkit {

// The symbolic sample size of 32-bit and 64-bit floating point samples.
template <typename Sample>
constexpr Steinberg::int32 kSampleSizeOf =
    std::is_same<Sample, float>::value ? Steinberg::Vst::kSample32 : Steinberg::Vst::kSample64;

// Points a bus at `count` channel buffers of the sample type.
template <typename Sample>
void bindChannels (Steinberg::Vst::AudioBusBuffers& bus, Sample** channels, Steinberg::int32 count)
{
	static_assert (std::is_same<Sample, float>::value || std::is_same<Sample, double>::value,
	               "VST 3 processes 32-bit or 64-bit floating point");
	bus.numChannels = count;
	if constexpr (std::is_same<Sample, float>::value)
		bus.channelBuffers32 = channels;
	else
		bus.channelBuffers64 = channels;
}

// One process call with the main input and output bus, as a host makes it.
inline Steinberg::tresult processMainBuses (Steinberg::Vst::IAudioProcessor& processor, Steinberg::int32 sampleSize,
                                            Steinberg::int32 numSamples, Steinberg::Vst::AudioBusBuffers& inputBus,
                                            Steinberg::Vst::AudioBusBuffers& outputBus,
                                            Steinberg::Vst::IParameterChanges* changes,
                                            Steinberg::int32 processMode = Steinberg::Vst::kRealtime)
{
	Steinberg::Vst::ProcessData data;
	data.processMode = processMode;
	data.symbolicSampleSize = sampleSize;
	data.numSamples = numSamples;
	data.numInputs = 1;
	data.numOutputs = 1;
	data.inputs = &inputBus;
	data.outputs = &outputBus;
	data.inputParameterChanges = changes;
	return processor.process (data);
}

template <typename Sample>
class ProcessBuffers
{
public:
	static constexpr Steinberg::int32 kSampleSize = kSampleSizeOf<Sample>;

	ProcessBuffers (int channels, int maxSamples)
	: input (channels, std::vector<Sample> (maxSamples)), output (channels, std::vector<Sample> (maxSamples))
	{
		for (int c = 0; c < channels; ++c)
		{
			inputPointers.push_back (input[c].data ());
			outputPointers.push_back (output[c].data ());
		}
		bindChannels (inputBus, inputPointers.data (), channels);
		bindChannels (outputBus, outputPointers.data (), channels);
		changes = Steinberg::owned (new ParameterChanges);
	}

	// Processes the first `numSamples` samples of every channel with the
	// changes added since the last call, and clears those changes.
	Steinberg::tresult process (Steinberg::Vst::IAudioProcessor& processor, int numSamples,
	                            Steinberg::int32 processMode = Steinberg::Vst::kRealtime)
	{
		inputBus.silenceFlags = 0;
		outputBus.silenceFlags = 0;
		const auto result =
		    processMainBuses (processor, kSampleSize, numSamples, inputBus, outputBus, changes, processMode);
		changes->clear ();
		return result;
	}

	std::vector<std::vector<Sample>> input, output;
	Steinberg::IPtr<ParameterChanges> changes;
	Steinberg::Vst::AudioBusBuffers inputBus, outputBus;

private:
	std::vector<Sample*> inputPointers, outputPointers;
};

} // namespace hostkit
