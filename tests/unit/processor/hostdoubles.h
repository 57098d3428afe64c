// What the processor tests hand the processor beyond hostkit's ordinary host:
// blocks that start anywhere in a longer signal, with silence flags in and
// out and any channel counts, and parameter changes as a careless host sends
// them (several queues for one parameter, null queues, unreadable points).
#pragma once

#include "parameterchanges.h"
#include "processbuffers.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

namespace tamsirel_test {

using namespace Steinberg;
using namespace Steinberg::Vst;
using hostkit::kSampleSizeOf;

// A block's changes as a host sends them: one queue per parameter, each with
// one point at the block's start.
inline IPtr<hostkit::ParameterChanges> changesOf (const std::vector<std::pair<ParamID, ParamValue>>& values)
{
	auto changes = owned (new hostkit::ParameterChanges);
	for (const auto& v : values)
		changes->add (v.first, 0, v.second);
	return changes;
}

// A queue whose points cannot be read.
class UnreadableQueue : public hostkit::ParamValueQueue
{
public:
	using hostkit::ParamValueQueue::ParamValueQueue;
	tresult PLUGIN_API getPoint (int32, int32&, ParamValue&) override { return kResultFalse; }
};

// Queues in the order they are added, as many per parameter as the test asks
// for, and null entries where it asks for them. Not reference counted: the
// tests own it on the stack.
class QueueList : public IParameterChanges
{
public:
	using Points = std::initializer_list<std::pair<int32, ParamValue>>; // (offset, value)

	void addQueue (ParamID id, Points points = {}) { add (owned (new hostkit::ParamValueQueue (id)), points); }
	void addUnreadableQueue (ParamID id, Points points) { add (owned (new UnreadableQueue (id)), points); }
	void addNullQueue () { queues.emplace_back (); }

	int32 PLUGIN_API getParameterCount () override { return static_cast<int32> (queues.size ()); }
	IParamValueQueue* PLUGIN_API getParameterData (int32 index) override
	{
		return index >= 0 && index < getParameterCount () ? queues[static_cast<size_t> (index)].get () : nullptr;
	}
	IParamValueQueue* PLUGIN_API addParameterData (const ParamID&, int32&) override { return nullptr; }

	tresult PLUGIN_API queryInterface (const TUID, void** obj) override
	{
		*obj = nullptr;
		return kNoInterface;
	}
	uint32 PLUGIN_API addRef () override { return 1; }
	uint32 PLUGIN_API release () override { return 1; }

private:
	void add (IPtr<hostkit::ParamValueQueue> queue, Points points)
	{
		int32 index = 0;
		for (const auto& p : points)
			queue->addPoint (p.first, p.second, index);
		queues.push_back (queue);
	}

	std::vector<IPtr<hostkit::ParamValueQueue>> queues;
};

// Per-channel sample buffers.
template <typename T>
using Signal = std::vector<std::vector<T>>;

// One process call over [offset, offset + count) of each channel.
template <typename T>
tresult processSpan (IAudioProcessor& processor, Signal<T>& input, Signal<T>& output, size_t offset, int32 count,
                     IParameterChanges* changes = nullptr, uint64 silenceFlags = 0,
                     uint64* outputFlags = nullptr)
{
	// Fixed arrays: the harness itself must not allocate around process.
	constexpr size_t kMaxChannels = 8;
	T* in[kMaxChannels] {};
	T* out[kMaxChannels] {};
	const size_t inChannels = std::min (input.size (), kMaxChannels);
	const size_t outChannels = std::min (output.size (), kMaxChannels);
	for (size_t c = 0; c < inChannels; ++c)
		in[c] = input[c].data () + offset;
	for (size_t c = 0; c < outChannels; ++c)
		out[c] = output[c].data () + offset;
	AudioBusBuffers inBus {}, outBus {};
	hostkit::bindChannels (inBus, in, static_cast<int32> (inChannels));
	hostkit::bindChannels (outBus, out, static_cast<int32> (outChannels));
	inBus.silenceFlags = silenceFlags;
	const tresult result = hostkit::processMainBuses (processor, kSampleSizeOf<T>, count, inBus, outBus, changes);
	if (outputFlags)
		*outputFlags = outBus.silenceFlags;
	return result;
}

// Processes a whole signal in blocks of the given sizes (cycled), returning the output.
template <typename T>
Signal<T> processInBlocks (IAudioProcessor& processor, const Signal<T>& input, const std::vector<int32>& blockSizes)
{
	Signal<T> in = input;
	Signal<T> out (input.size (), std::vector<T> (input.empty () ? 0 : input[0].size (), T (-7)));
	const size_t total = input.empty () ? 0 : input[0].size ();
	size_t pos = 0;
	for (size_t b = 0; pos < total; ++b)
	{
		const size_t size = std::min<size_t> (static_cast<size_t> (blockSizes[b % blockSizes.size ()]), total - pos);
		processSpan (processor, in, out, pos, static_cast<int32> (size));
		pos += size;
	}
	return out;
}

} // namespace tamsirel_test
