// libFuzzer target: any bytes handed to the processor's setState. A record
// of 76 bytes or more is taken (its values brought into 0..1, any non-zero
// bypass word meaning bypassed), a shorter one refused without a change;
// getState then writes a whole record of values in 0..1, and the next block
// of audio is finite.
#include "fuzzcheck.h"

#include "normalizedvalue.h"
#include "processor/tamsirelprocessor.h"

#include "base/source/fobject.h"
#include "public.sdk/source/common/memorystream.h"

#include <cmath>
#include <cstring>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// The record is a 4-byte bypass word followed by nine 8-byte doubles, so 4 + 9 × 8 = 76 bytes.
constexpr std::size_t kRecordSize = 76;
constexpr int kValues = 9;

// Holds the fields in the same order they appear in the stream.
struct Record
{
	int32 bypassWord = 0;
	double values[kValues] {};
};

// Values are compared bit for bit with memcmp rather than with ==. A NaN that keeps its bits
// therefore counts as unchanged, while 0.0 becoming -0.0 counts as a change.
bool same (const Record& a, const Record& b)
{
	if (a.bypassWord != b.bypassWord)
		return false;
	for (int i = 0; i < kValues; ++i)
		if (std::memcmp (&a.values[i], &b.values[i], sizeof (double)) != 0)
			return false;
	return true;
}

// Reads the fields with memcpy, so the fuzzer's unaligned buffer is never loaded as int32 or
// double. The caller must supply at least 76 bytes, and the fields are read in the machine's own
// byte order.
Record parse (const std::uint8_t* bytes)
{
	Record r;
	std::memcpy (&r.bypassWord, bytes, 4);
	for (int i = 0; i < kValues; ++i)
		std::memcpy (&r.values[i], bytes + 4 + 8 * i, 8);
	return r;
}

// Saves the processor's state into a fresh stream. It then requires exactly 76 bytes, a bypass
// word of 0 or 1 and every value within 0..1.
Record saved (IComponent& processor)
{
	MemoryStream stream;
	TAMSIREL_FUZZ_CHECK (processor.getState (&stream) == kResultOk);
	TAMSIREL_FUZZ_CHECK (stream.getSize () == static_cast<TSize> (kRecordSize));
	const Record r = parse (reinterpret_cast<const std::uint8_t*> (stream.getData ()));
	TAMSIREL_FUZZ_CHECK (r.bypassWord == 0 || r.bypassWord == 1);
	for (double v : r.values)
		TAMSIREL_FUZZ_CHECK (v >= 0.0 && v <= 1.0);
	return r;
}

// Runs one 256-sample stereo block, a slow sine on the left and a sparse pulse on the right, and
// requires every output sample to be finite.
void processOneBlock (IAudioProcessor& processor)
{
	constexpr int32 kSamples = 256;
	float left[kSamples], right[kSamples];
	for (int32 n = 0; n < kSamples; ++n)
	{
		left[n] = std::sin (0.05f * static_cast<float> (n));
		right[n] = n % 7 == 0 ? 0.9f : -0.1f;
	}
	float* channels[2] = {left, right};
	AudioBusBuffers in {}, out {};
	in.numChannels = out.numChannels = 2;
	in.channelBuffers32 = out.channelBuffers32 = channels; // in place, as many hosts do
	ProcessData data {};
	data.symbolicSampleSize = kSample32;
	data.numSamples = kSamples;
	data.numInputs = data.numOutputs = 1;
	data.inputs = &in;
	data.outputs = &out;
	TAMSIREL_FUZZ_CHECK (processor.process (data) == kResultOk);
	for (int32 n = 0; n < kSamples; ++n)
		TAMSIREL_FUZZ_CHECK (std::isfinite (left[n]) && std::isfinite (right[n]));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
	// Passing false lets the IPtr take over the initial reference without adding one, so the
	// processor is freed when the pointer goes out of scope.
	IPtr<mirvant::TamsirelProcessor> processor (new mirvant::TamsirelProcessor, false);
	TAMSIREL_FUZZ_CHECK (processor->initialize (nullptr) == kResultOk);
	ProcessSetup setup {kRealtime, kSample32, 256, 44100.0};
	TAMSIREL_FUZZ_CHECK (processor->setupProcessing (setup) == kResultOk);
	processor->setActive (true);

	// This snapshot is what a refused record must leave untouched.
	const Record before = saved (*processor);
	// The const_cast is needed only because this MemoryStream constructor takes a non-const
	// pointer.
	MemoryStream stream (const_cast<std::uint8_t*> (data), static_cast<TSize> (size));
	const tresult result = processor->setState (&stream);
	const Record after = saved (*processor);
	// For example, 75 bytes must be refused with the state left as it was, while 76 or more must
	// be taken. Bytes past the 76th are not checked.
	if (size < kRecordSize)
	{
		TAMSIREL_FUZZ_CHECK (result == kResultFalse);
		TAMSIREL_FUZZ_CHECK (same (before, after));
	}
	else
	{
		TAMSIREL_FUZZ_CHECK (result == kResultOk);
		const Record given = parse (data);
		// Any non-zero word, such as 2 or -1, must be saved back as 1.
		TAMSIREL_FUZZ_CHECK (after.bypassWord == (given.bypassWord != 0 ? 1 : 0));
		for (int i = 0; i < kValues; ++i)
			TAMSIREL_FUZZ_CHECK (after.values[i] == mirvant::clampNormalized (given.values[i]));
	}
	// A null stream must be refused. This comes after the state checks so it cannot affect them.
	TAMSIREL_FUZZ_CHECK (processor->setState (nullptr) == kResultFalse);

	// The block runs with whatever state the input left, to show it still yields finite audio.
	processOneBlock (*processor);
	processor->setActive (false);
	processor->terminate ();
	return 0;
}
