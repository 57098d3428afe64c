// libFuzzer target: any bytes handed to the controller's setComponentState,
// the processor's record as a host passes it on. A record of 76 bytes or
// more is taken, its values clamped into 0..1 (not-a-number becoming 0, any
// non-zero bypass word meaning on), a shorter one refused without a change;
// afterwards every parameter holds a value in 0..1 and shows a text.
#include "fuzzcheck.h"

#include "normalizedvalue.h"
#include "tamsirelcontroller.h"
#include "tamsirelids.h"

#include "base/source/fobject.h"
#include "public.sdk/source/common/memorystream.h"

#include <cstring>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr std::size_t kRecordSize = 76;

void valuesInRange (IEditController& controller, ParamValue (&values)[mirvant::kNumParams])
{
	for (ParamID id = 0; id < static_cast<ParamID> (mirvant::kNumParams); ++id)
	{
		const ParamValue v = controller.getParamNormalized (id);
		TAMSIREL_FUZZ_CHECK (v >= 0.0 && v <= 1.0);
		values[id] = v;
		String128 text {};
		TAMSIREL_FUZZ_CHECK (controller.getParamStringByValue (id, v, text) == kResultOk);
		TAMSIREL_FUZZ_CHECK (text[0] != 0);
	}
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
	IPtr<mirvant::TamsirelController> controller (new mirvant::TamsirelController, false);
	TAMSIREL_FUZZ_CHECK (controller->initialize (nullptr) == kResultOk);

	ParamValue before[mirvant::kNumParams], after[mirvant::kNumParams];
	valuesInRange (*controller, before);
	MemoryStream stream (const_cast<std::uint8_t*> (data), static_cast<TSize> (size));
	const tresult result = controller->setComponentState (&stream);
	valuesInRange (*controller, after);
	if (size < kRecordSize)
	{
		TAMSIREL_FUZZ_CHECK (result == kResultFalse);
		for (int id = 0; id < mirvant::kNumParams; ++id)
			TAMSIREL_FUZZ_CHECK (after[id] == before[id]);
	}
	else
	{
		TAMSIREL_FUZZ_CHECK (result == kResultOk);
		int32 bypassWord = 0;
		std::memcpy (&bypassWord, data, 4);
		TAMSIREL_FUZZ_CHECK (after[mirvant::kParamBypass] == (bypassWord != 0 ? 1.0 : 0.0));
		for (int id = 1; id < mirvant::kNumParams; ++id)
		{
			double given = 0.0;
			std::memcpy (&given, data + 4 + 8 * (id - 1), 8);
			TAMSIREL_FUZZ_CHECK (after[id] == mirvant::clampNormalized (given));
		}
	}
	TAMSIREL_FUZZ_CHECK (controller->setComponentState (nullptr) == kResultFalse);
	controller->terminate ();
	return 0;
}
