/*
 * Wraps the host's ProcessData so the processor touches only bus 0 of each side, and only buffers
 * the host supplied. The constructor records clamped sample and channel counts and how many
 * channels the engine may process; inputChannel and outputChannel return null past the counted
 * channels, and every buffer access goes through them. The processor calls copySilenceFlags first,
 * then clearOutputsNotShared for a silent block, or after the engine clearUnprocessedOutputs and
 * unflagOutputsThatCarrySound.
 */
#include "processor/audioblock.h"

#include <algorithm>
#include <cstring>

namespace mirvant {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

template <typename Sample>
bool allZero (const Sample* samples, int32 count)
{
	for (int32 i = 0; i < count; ++i)
		if (samples[i] != Sample (0))
			return false;
	return true;
}

} // namespace

AudioBlock::AudioBlock (ProcessData& data)
{
	if (data.numInputs <= 0 || data.numOutputs <= 0 || !data.inputs || !data.outputs)
		return;
	in = &data.inputs[0];
	out = &data.outputs[0];
	samples = std::max<int32> (data.numSamples, 0);
	sampleSize = data.symbolicSampleSize;
	inChannels = std::max<int32> (in->numChannels, 0);
	outChannels = std::max<int32> (out->numChannels, 0);
	// Both buffer arrays are one union per bus: a null array means no channel.
	if (!in->channelBuffers32)
		inChannels = 0;
	if (!out->channelBuffers32)
		outChannels = 0;

	// Example: stereo input into a six-channel output gives min (2, 6, 2) = 2; any null buffer
	// among them sets it to 0, so the engine runs on no channel.
	processed = std::min ({inChannels, outChannels, kMaxChannels});
	for (int32 c = 0; c < processed; ++c)
		if (!inputChannel (c) || !outputChannel (c))
			processed = 0;
}

void* AudioBlock::inputChannel (int32 channel) const
{
	return channel < inChannels ? static_cast<void*> (in->channelBuffers32[channel]) : nullptr;
}

void* AudioBlock::outputChannel (int32 channel) const
{
	return channel < outChannels ? static_cast<void*> (out->channelBuffers32[channel]) : nullptr;
}

void AudioBlock::copySilenceFlags () { out->silenceFlags = in->silenceFlags; }

bool AudioBlock::inputIsSilent () const
{
	const int32 flagged = in->numChannels;
	// Two channels give the mask 0b11; the guard avoids shifting by 64, which is undefined.
	const uint64 allChannels = flagged >= 64 ? ~uint64 (0) : flagged <= 0 ? 0 : (uint64 (1) << flagged) - 1;
	return in->silenceFlags == allChannels;
}

void AudioBlock::clearOutputChannel (int32 channel)
{
	void* buffer = outputChannel (channel);
	if (!buffer)
		return;
	const size_t bytesPerSample = sampleSize == kSample32 ? sizeof (Sample32) : sizeof (Sample64);
	std::memset (buffer, 0, bytesPerSample * static_cast<size_t> (samples));
}

void AudioBlock::clearOutputsNotShared ()
{
	// An output sharing its input's buffer already holds the silent input, so only separate
	// buffers are zeroed.
	for (int32 c = 0; c < outChannels; ++c)
		if (outputChannel (c) != inputChannel (c))
			clearOutputChannel (c);
}

void AudioBlock::clearUnprocessedOutputs ()
{
	for (int32 c = processed; c < outChannels; ++c)
	{
		clearOutputChannel (c);
		if (c < 64)
			out->silenceFlags |= uint64 (1) << c;
	}
}

bool AudioBlock::outputChannelIsZero (int32 channel) const
{
	const void* buffer = outputChannel (channel);
	if (!buffer)
		return true;
	return sampleSize == kSample32 ? allZero (static_cast<const Sample32*> (buffer), samples)
	                               : allZero (static_cast<const Sample64*> (buffer), samples);
}

void AudioBlock::unflagOutputsThatCarrySound ()
{
	// Only processed channels, whose flags were copied from the input, are rechecked; flags cover
	// at most 64 channels.
	for (int32 c = 0; c < processed && c < 64; ++c)
	{
		const uint64 bit = uint64 (1) << c;
		if ((out->silenceFlags & bit) && !outputChannelIsZero (c))
			out->silenceFlags &= ~bit;
	}
}

} // namespace mirvant
