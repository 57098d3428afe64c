// Small stand-ins for what a host hands the processor: parameter change
// queues and whole audio blocks, so tests drive it through the real VST 3
// interfaces.
#pragma once

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <algorithm>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace tamsirel_test {

using namespace Steinberg;
using namespace Steinberg::Vst;

// Not reference counted: the tests own these on the stack.
class ParamValueQueue : public IParamValueQueue
{
public:
	explicit ParamValueQueue (ParamID parameter, bool pointsReadable = true) : id (parameter), readable (pointsReadable) {}
	void add (ParamValue value, int32 offset = 0) { points.emplace_back (offset, value); }

	ParamID PLUGIN_API getParameterId () override { return id; }
	int32 PLUGIN_API getPointCount () override { return static_cast<int32> (points.size ()); }
	tresult PLUGIN_API getPoint (int32 index, int32& sampleOffset, ParamValue& value) override
	{
		if (!readable || index < 0 || index >= getPointCount ())
			return kResultFalse;
		sampleOffset = points[static_cast<size_t> (index)].first;
		value = points[static_cast<size_t> (index)].second;
		return kResultOk;
	}
	tresult PLUGIN_API addPoint (int32, ParamValue, int32&) override { return kResultFalse; }

	tresult PLUGIN_API queryInterface (const TUID, void** obj) override
	{
		*obj = nullptr;
		return kNoInterface;
	}
	uint32 PLUGIN_API addRef () override { return 1; }
	uint32 PLUGIN_API release () override { return 1; }

private:
	ParamID id;
	bool readable;
	std::vector<std::pair<int32, ParamValue>> points;
};

class ParameterChanges : public IParameterChanges
{
public:
	// One queue with one point; returns the queue for more points.
	ParamValueQueue& set (ParamID id, ParamValue value)
	{
		queues.push_back (std::make_unique<ParamValueQueue> (id));
		queues.back ()->add (value);
		return *queues.back ();
	}
	ParamValueQueue& addQueue (ParamID id, bool readable = true)
	{
		queues.push_back (std::make_unique<ParamValueQueue> (id, readable));
		return *queues.back ();
	}
	void addNullQueue () { queues.push_back (nullptr); }

	int32 PLUGIN_API getParameterCount () override { return static_cast<int32> (queues.size ()); }
	IParamValueQueue* PLUGIN_API getParameterData (int32 index) override
	{
		if (index < 0 || index >= getParameterCount ())
			return nullptr;
		return queues[static_cast<size_t> (index)].get ();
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
	std::vector<std::unique_ptr<ParamValueQueue>> queues;
};

template <typename T> constexpr int32 kSampleSizeOf = std::is_same<T, float>::value ? kSample32 : kSample64;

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
	size_t c = 0;
	for (auto& channel : input)
		if (c < inChannels)
			in[c++] = channel.data () + offset;
	c = 0;
	for (auto& channel : output)
		if (c < outChannels)
			out[c++] = channel.data () + offset;
	AudioBusBuffers inBus {}, outBus {};
	inBus.numChannels = static_cast<int32> (inChannels);
	inBus.silenceFlags = silenceFlags;
	outBus.numChannels = static_cast<int32> (outChannels);
	if constexpr (std::is_same<T, float>::value)
	{
		inBus.channelBuffers32 = in;
		outBus.channelBuffers32 = out;
	}
	else
	{
		inBus.channelBuffers64 = in;
		outBus.channelBuffers64 = out;
	}
	ProcessData data {};
	data.processMode = kRealtime;
	data.symbolicSampleSize = kSampleSizeOf<T>;
	data.numSamples = count;
	data.numInputs = 1;
	data.numOutputs = 1;
	data.inputs = &inBus;
	data.outputs = &outBus;
	data.inputParameterChanges = changes;
	const tresult result = processor.process (data);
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
