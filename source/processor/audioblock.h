// The host's audio block as the processor uses it: main input and output bus
// only, at most two processed channels, and every buffer access kept inside
// what the host actually passed.
#pragma once

#include "pluginterfaces/vst/ivstaudioprocessor.h"

namespace mirvant {

class AudioBlock
{
public:
	static constexpr Steinberg::int32 kMaxChannels = 2;

	explicit AudioBlock (Steinberg::Vst::ProcessData& data);

	// False for a parameter flush: no input or no output bus.
	bool hasAudio () const { return in != nullptr && out != nullptr; }
	Steinberg::int32 numSamples () const { return samples; }

	// Channels the engine works on: those present on both buses, at most two,
	// and none when the host passed no channel buffers.
	Steinberg::int32 processedChannels () const { return processed; }

	void copySilenceFlags ();
	// Silent when every input channel is flagged, and no flag stands beyond them.
	bool inputIsSilent () const;
	// Zeros every output channel that is not its own input buffer.
	void clearOutputsNotShared ();
	// Zeros the output channels beyond the processed ones and flags them silent.
	void clearUnprocessedOutputs ();
	// Withdraws the silence flag of every processed output channel that holds
	// a sample other than 0, such as the tail of sound from earlier blocks.
	void unflagOutputsThatCarrySound ();

	Steinberg::Vst::Sample32** inputs32 () const { return in->channelBuffers32; }
	Steinberg::Vst::Sample32** outputs32 () const { return out->channelBuffers32; }
	Steinberg::Vst::Sample64** inputs64 () const { return in->channelBuffers64; }
	Steinberg::Vst::Sample64** outputs64 () const { return out->channelBuffers64; }

private:
	void clearOutputChannel (Steinberg::int32 channel);
	bool outputChannelIsZero (Steinberg::int32 channel) const;
	void* outputChannel (Steinberg::int32 channel) const;
	void* inputChannel (Steinberg::int32 channel) const;

	Steinberg::Vst::AudioBusBuffers* in = nullptr;
	Steinberg::Vst::AudioBusBuffers* out = nullptr;
	Steinberg::int32 samples = 0;
	Steinberg::int32 sampleSize = Steinberg::Vst::kSample32;
	Steinberg::int32 inChannels = 0;
	Steinberg::int32 outChannels = 0;
	Steinberg::int32 processed = 0;
};

} // namespace mirvant
