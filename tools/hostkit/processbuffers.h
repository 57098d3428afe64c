// Audio buffers for one input and one output bus and the ProcessData that
// hands them, with a block's parameter changes, to a processor.
#pragma once

#include "parameterchanges.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"

#include <type_traits>
#include <vector>

namespace hostkit {

template <typename Sample>
class ProcessBuffers
{
	static_assert (std::is_same<Sample, float>::value || std::is_same<Sample, double>::value,
	               "VST 3 processes 32-bit or 64-bit floating point");

public:
	static constexpr Steinberg::int32 kSampleSize =
	    std::is_same<Sample, float>::value ? Steinberg::Vst::kSample32 : Steinberg::Vst::kSample64;

	ProcessBuffers (int channels, int maxSamples)
	: input (channels, std::vector<Sample> (maxSamples)), output (channels, std::vector<Sample> (maxSamples))
	{
		for (int c = 0; c < channels; ++c)
		{
			inputPointers.push_back (input[c].data ());
			outputPointers.push_back (output[c].data ());
		}
		bind (inputBus, inputPointers);
		bind (outputBus, outputPointers);
		changes = Steinberg::owned (new ParameterChanges);
	}

	// Processes the first `numSamples` samples of every channel with the
	// changes added since the last call, and clears those changes.
	Steinberg::tresult process (Steinberg::Vst::IAudioProcessor& processor, int numSamples,
	                            Steinberg::int32 processMode = Steinberg::Vst::kRealtime)
	{
		Steinberg::Vst::ProcessData data;
		data.processMode = processMode;
		data.symbolicSampleSize = kSampleSize;
		data.numSamples = numSamples;
		data.numInputs = 1;
		data.numOutputs = 1;
		data.inputs = &inputBus;
		data.outputs = &outputBus;
		data.inputParameterChanges = changes;
		inputBus.silenceFlags = 0;
		outputBus.silenceFlags = 0;
		const auto result = processor.process (data);
		changes->clear ();
		return result;
	}

	std::vector<std::vector<Sample>> input, output;
	Steinberg::IPtr<ParameterChanges> changes;
	Steinberg::Vst::AudioBusBuffers inputBus, outputBus;

private:
	static void bind (Steinberg::Vst::AudioBusBuffers& bus, std::vector<Sample*>& pointers)
	{
		bus.numChannels = static_cast<Steinberg::int32> (pointers.size ());
		if constexpr (std::is_same<Sample, float>::value)
			bus.channelBuffers32 = pointers.data ();
		else
			bus.channelBuffers64 = pointers.data ();
	}

	std::vector<Sample*> inputPointers, outputPointers;
};

} // namespace hostkit
