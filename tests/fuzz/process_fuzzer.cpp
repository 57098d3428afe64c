// libFuzzer target: a whole session with the processor, decided by the
// input. Set-ups at any positive rate (1234.5678 Hz and 1,234,567.8 Hz among
// them) and either sample size, bus arrangements of any width, saved records
// restored between blocks, blocks of 0 to 8191 samples in either sample size,
// parameter queues with several points, unknown IDs, values outside 0..1 and
// not-a-number, silence flags that may or may not tell the truth, buffers
// processed in place or missing. After every block: nothing was written
// before or after the block's samples (guard samples), no input buffer was
// written, a channel flagged silent holds only zeros when the host's flags
// told the truth, and the output is finite and free of subnormal numbers
// when the input was.
#include "fuzzcheck.h"

#include "processor/tamsirelprocessor.h"

#include "base/source/fobject.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"
#include "public.sdk/source/common/memorystream.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

using tamsirel_fuzz::ByteReader;

// Parameter changes as the fuzzer hands them over; not reference counted,
// they live on the stack of one block.
class Queue : public IParamValueQueue
{
public:
	ParamID id = 0;
	std::vector<std::pair<int32, ParamValue>> points;

	ParamID PLUGIN_API getParameterId () override { return id; }
	int32 PLUGIN_API getPointCount () override { return static_cast<int32> (points.size ()); }
	tresult PLUGIN_API getPoint (int32 index, int32& offset, ParamValue& value) override
	{
		if (index < 0 || index >= getPointCount ())
			return kResultFalse;
		offset = points[static_cast<size_t> (index)].first;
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
};

class Changes : public IParameterChanges
{
public:
	std::vector<Queue> queues;
	std::vector<bool> nullAt;

	int32 PLUGIN_API getParameterCount () override { return static_cast<int32> (queues.size ()); }
	IParamValueQueue* PLUGIN_API getParameterData (int32 index) override
	{
		if (index < 0 || index >= getParameterCount () || nullAt[static_cast<size_t> (index)])
			return nullptr;
		return &queues[static_cast<size_t> (index)];
	}
	IParamValueQueue* PLUGIN_API addParameterData (const ParamID&, int32&) override { return nullptr; }
	tresult PLUGIN_API queryInterface (const TUID, void** obj) override
	{
		*obj = nullptr;
		return kNoInterface;
	}
	uint32 PLUGIN_API addRef () override { return 1; }
	uint32 PLUGIN_API release () override { return 1; }
};

constexpr int kGuard = 16;
constexpr int kMaxChannels = 3;

double pickRate (ByteReader& in)
{
	static const double kRates[] = {1234.5678, 1234567.8, 44100.0, 48000.0, 88200.0, 96000.0, 192000.0,
	                                8000.0,    22050.0,   1.0,     100.0,   300.0,   384000.0, 1e-300,
	                                1e300,     -44100.0,  0.0};
	constexpr unsigned kCount = sizeof kRates / sizeof kRates[0];
	const unsigned choice = in.byte ();
	return choice < kCount * 12 ? kRates[choice % kCount] : tamsirel_fuzz::edgyValue (in) * 200000.0;
}

SpeakerArrangement pickArrangement (ByteReader& in)
{
	static const SpeakerArrangement kArrangements[] = {SpeakerArr::kMono, SpeakerArr::kStereo, SpeakerArr::kEmpty,
	                                                   SpeakerArr::k51, SpeakerArr::k30Cine,
	                                                   SpeakerArr::kStereoSurround};
	return kArrangements[in.pick (sizeof kArrangements / sizeof kArrangements[0])];
}

void fillChanges (ByteReader& in, Changes& changes, double& bypass)
{
	const unsigned count = in.pick (7);
	changes.queues.resize (count);
	changes.nullAt.assign (count, false);
	for (unsigned q = 0; q < count; ++q)
	{
		Queue& queue = changes.queues[q];
		const std::uint8_t idChoice = in.byte ();
		queue.id = idChoice < 240 ? idChoice % 12u : in.u32 ();
		changes.nullAt[q] = in.byte () < 8;
		const unsigned points = in.pick (5);
		for (unsigned p = 0; p < points; ++p)
			queue.points.emplace_back (static_cast<int32> (in.u16 ()) - 100, tamsirel_fuzz::edgyValue (in));
		// The processor's rule for the bypass flag, mirrored to know when the
		// dry path (which may still carry a non-finite input) is heard.
		if (!changes.nullAt[q] && queue.id == 0 && points > 0)
			bypass = queue.points.back ().second;
	}
}

template <typename Sample>
bool isSubnormal (Sample v)
{
	return std::fpclassify (v) == FP_SUBNORMAL;
}

// One block: buffers with guards on both sides, the process call and the checks.
template <typename Sample>
void runBlock (ByteReader& in, IAudioProcessor& processor, int32 numSamples, int32 sampleSize,
               bool& poisoned, double& bypass)
{
	const int inChannels = static_cast<int> (in.pick (kMaxChannels + 1));
	const int outChannels = static_cast<int> (in.pick (kMaxChannels + 1));
	const std::uint8_t layout = in.byte ();
	const std::uint8_t signal = in.byte ();
	const std::uint64_t flags = in.byte () & 0xF;
	const bool truthfulFlags = in.byte () >= 32;

	const size_t stride = static_cast<size_t> (numSamples) + 2 * kGuard;
	std::vector<Sample> inStore (stride * kMaxChannels), outStore (stride * kMaxChannels);
	// Far above anything the equaliser writes for inputs within -0.9..0.9.
	const Sample guard = Sample (1234567.0);
	for (auto& v : outStore)
		v = guard;

	// The input: silence, sound, tiny but normal values, or a non-finite sample.
	bool finiteInput = true;
	std::uint32_t noise = 0x9E3779B9u * (signal + 1u);
	for (int c = 0; c < kMaxChannels; ++c)
	{
		Sample* x = inStore.data () + stride * static_cast<size_t> (c);
		for (int g = 0; g < kGuard; ++g)
			x[g] = x[kGuard + numSamples + g] = guard;
		const bool flaggedSilent = (flags >> c) & 1u;
		for (int32 n = 0; n < numSamples; ++n)
		{
			noise ^= noise << 13;
			noise ^= noise >> 17;
			noise ^= noise << 5;
			double v = (static_cast<double> (noise) / 4294967295.0 - 0.5) * 1.8;
			switch (signal % 4)
			{
				case 0: v = 0.0; break;
				case 1: break;
				case 2: v = v * 1e-20; break;
				default: v = n % 64 == 0 ? 1.0 : 0.0; break;
			}
			if (flaggedSilent && truthfulFlags)
				v = 0.0;
			x[kGuard + n] = static_cast<Sample> (v);
		}
		if (signal >= 0xF0 && numSamples > 0 && !(flaggedSilent && truthfulFlags))
		{
			x[kGuard + (signal * 31) % numSamples] = static_cast<Sample> (
			    signal & 1 ? std::numeric_limits<double>::quiet_NaN () : -std::numeric_limits<double>::infinity ());
			finiteInput = false;
		}
	}
	const std::vector<Sample> inCopy = inStore;

	Sample* inPointers[kMaxChannels] {};
	Sample* outPointers[kMaxChannels] {};
	bool inPlace[kMaxChannels] {};
	for (int c = 0; c < kMaxChannels; ++c)
	{
		inPointers[c] = inStore.data () + stride * static_cast<size_t> (c) + kGuard;
		outPointers[c] = outStore.data () + stride * static_cast<size_t> (c) + kGuard;
		if ((layout >> c) & 1u && c < inChannels && c < outChannels)
		{
			outPointers[c] = inPointers[c];
			inPlace[c] = true;
		}
	}
	// Now and then a channel's pointer, or a bus's whole array, is missing.
	if ((layout & 0x30) == 0x30)
		inPointers[layout % kMaxChannels] = nullptr;
	if ((layout & 0xC0) == 0xC0)
		outPointers[(layout >> 2) % kMaxChannels] = nullptr;

	AudioBusBuffers inBus {}, outBus {};
	inBus.numChannels = inChannels;
	outBus.numChannels = outChannels;
	inBus.silenceFlags = flags;
	outBus.silenceFlags = in.u64 ();
	if constexpr (sizeof (Sample) == 4)
	{
		inBus.channelBuffers32 = layout == 0x0F ? nullptr : inPointers;
		outBus.channelBuffers32 = layout == 0xF0 ? nullptr : outPointers;
	}
	else
	{
		inBus.channelBuffers64 = layout == 0x0F ? nullptr : inPointers;
		outBus.channelBuffers64 = layout == 0xF0 ? nullptr : outPointers;
	}
	Changes changes;
	const bool withChanges = in.byte () >= 16;
	double bypassAfter = bypass;
	fillChanges (in, changes, bypassAfter);
	if (withChanges)
		bypass = bypassAfter;

	ProcessData data {};
	data.processMode = kRealtime;
	data.symbolicSampleSize = sampleSize;
	data.numSamples = numSamples;
	data.numInputs = in.byte () < 16 ? 0 : 1;
	data.numOutputs = 1;
	data.inputs = &inBus;
	data.outputs = &outBus;
	data.inputParameterChanges = withChanges ? &changes : nullptr;
	TAMSIREL_FUZZ_CHECK (processor.process (data) == kResultOk);

	if (!finiteInput)
		poisoned = true;
	const bool bypassed = bypass > 0.5;
	for (int c = 0; c < kMaxChannels; ++c)
	{
		const size_t base = stride * static_cast<size_t> (c);
		// Guards of every buffer, and the inputs that were not shared.
		for (size_t i = 0; i < stride; ++i)
		{
			const bool isGuard = i < kGuard || i >= kGuard + static_cast<size_t> (numSamples);
			if (isGuard || !inPlace[c])
				TAMSIREL_FUZZ_CHECK (std::memcmp (&inStore[base + i], &inCopy[base + i], sizeof (Sample)) == 0);
			if (isGuard)
				TAMSIREL_FUZZ_CHECK (std::memcmp (&outStore[base + i], &guard, sizeof (Sample)) == 0);
		}
		if (c >= outChannels || data.numInputs == 0 || !outPointers[c] || layout == 0xF0)
			continue;
		const Sample* y = outPointers[c];
		bool written = true;
		for (int32 n = 0; n < numSamples && written; ++n)
			written = std::memcmp (&y[n], &guard, sizeof (Sample)) != 0;
		// Every output channel the processor can see is written, whatever it holds.
		TAMSIREL_FUZZ_CHECK (written);
		if (finiteInput && !(poisoned && bypassed))
			for (int32 n = 0; n < numSamples; ++n)
				TAMSIREL_FUZZ_CHECK (std::isfinite (y[n]) && !isSubnormal (y[n]));
		if (truthfulFlags && c < 64 && ((outBus.silenceFlags >> c) & 1u))
			for (int32 n = 0; n < numSamples; ++n)
				TAMSIREL_FUZZ_CHECK (y[n] == Sample (0));
	}
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
	IPtr<mirvant::TamsirelProcessor> processor (new mirvant::TamsirelProcessor, false);
	TAMSIREL_FUZZ_CHECK (processor->initialize (nullptr) == kResultOk);
	ByteReader in (data, size);
	int32 setupSize = kSample32;
	bool poisoned = false;
	double bypass = 0.0;
	long budget = 60000; // samples per input, so that every input runs quickly
	bool active = false;
	for (int step = 0; step < 48 && !in.empty () && budget > 0; ++step)
	{
		switch (in.pick (8))
		{
			case 0:
			{
				if (active)
					processor->setActive (false);
				ProcessSetup setup {kRealtime, static_cast<int32> (in.pick (3)), 8192, pickRate (in)};
				const bool valid = setup.sampleRate > 0.0 && std::isfinite (setup.sampleRate);
				const tresult result = processor->setupProcessing (setup);
				if (!valid || setup.symbolicSampleSize > kSample64)
					TAMSIREL_FUZZ_CHECK (result == kResultFalse);
				else
				{
					TAMSIREL_FUZZ_CHECK (result == kResultOk);
					setupSize = setup.symbolicSampleSize;
				}
				processor->setActive (true);
				active = true;
				break;
			}
			case 1:
			{
				SpeakerArrangement ins[2] = {pickArrangement (in), pickArrangement (in)};
				SpeakerArrangement outs[2] = {pickArrangement (in), pickArrangement (in)};
				processor->setActive (false);
				processor->setBusArrangements (ins, static_cast<int32> (in.pick (3)), outs,
				                               static_cast<int32> (in.pick (3)));
				processor->setActive (true);
				active = true;
				break;
			}
			case 2:
			{
				// A project restored between blocks: a whole record or a short one.
				std::uint8_t record[76];
				const size_t length = in.byte () < 32 ? in.pick (76) : sizeof record;
				std::int32_t word = static_cast<std::int32_t> (in.pick (3)) - 1;
				std::memcpy (record, &word, 4);
				for (int i = 0; i < 9; ++i)
				{
					const double value = tamsirel_fuzz::edgyValue (in);
					std::memcpy (record + 4 + 8 * i, &value, 8);
				}
				MemoryStream stream (record, static_cast<TSize> (length));
				const tresult result = processor->setState (&stream);
				TAMSIREL_FUZZ_CHECK (result == (length == sizeof record ? kResultOk : kResultFalse));
				if (result == kResultOk)
					bypass = word != 0 ? 1.0 : 0.0;
				break;
			}
			default:
			{
				// Mostly the set-up's sample size, as hosts do; now and then the other.
				const int32 blockSize = in.byte () < 24 ? 1 - setupSize : setupSize;
				int32 numSamples = static_cast<int32> (in.u16 () % 8192u);
				if (in.byte () < 128)
					numSamples %= 600;
				budget -= numSamples;
				if (blockSize == kSample32)
					runBlock<float> (in, *processor, numSamples, blockSize, poisoned, bypass);
				else
					runBlock<double> (in, *processor, numSamples, blockSize, poisoned, bypass);
				break;
			}
		}
	}
	processor->setActive (false);
	processor->terminate ();
	return 0;
}
