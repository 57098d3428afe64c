// libFuzzer target: the controller entries that take a value or a text from
// the host, called in any order for every parameter and for IDs that name
// none, with any UTF-16 text and any value (not-a-number, the infinities,
// the extremes of a double). Built with UndefinedBehaviorSanitizer's
// float-cast-overflow check: a value that does not fit the integer it is
// converted to is a fault even where the processor happens to give a number.
// Every normalized value that comes back lies in 0..1, every plain value of
// a list is one of its entry numbers, every text is terminated inside its
// buffer, and a list's text reads back as the same entry.
#include "fuzzcheck.h"

#include "tamsirelcontroller.h"
#include "tamsirelids.h"

#include "base/source/fobject.h"

#include <cmath>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr TChar kUnwritten = 0x7FFF;

bool terminated (const TChar* text)
{
	for (int i = 0; i < 128; ++i)
		if (text[i] == 0)
			return true;
	return false;
}

ParamID pickId (tamsirel_fuzz::ByteReader& in)
{
	const std::uint8_t choice = in.byte ();
	// Mostly the ten parameters and their neighbours, now and then any ID.
	return choice < 240 ? choice % 12u : in.u32 ();
}

// A text of up to 130 UTF-16 units, terminated: a host hands over a
// terminated string, but nothing says it holds valid UTF-16 or fits 128.
std::vector<TChar> pickText (tamsirel_fuzz::ByteReader& in)
{
	const unsigned length = in.byte () % 131u;
	std::vector<TChar> text;
	for (unsigned i = 0; i < length && !in.empty (); ++i)
	{
		const std::uint8_t low = in.byte ();
		// Printable text most of the time, any unit (surrogates included) else.
		text.push_back (low < 0xE0 ? static_cast<TChar> (0x20 + low % 0x5F) : static_cast<TChar> (in.u16 ()));
		if (text.back () == 0)
			text.back () = u'?';
	}
	text.push_back (0);
	return text;
}

bool isListStep (double plain, int32 stepCount)
{
	return plain >= 0.0 && plain <= stepCount && plain == std::floor (plain);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
	IPtr<mirvant::TamsirelController> controller (new mirvant::TamsirelController, false);
	TAMSIREL_FUZZ_CHECK (controller->initialize (nullptr) == kResultOk);
	int32 stepCount[mirvant::kNumParams] {};
	for (int32 i = 0; i < controller->getParameterCount (); ++i)
	{
		ParameterInfo info {};
		TAMSIREL_FUZZ_CHECK (controller->getParameterInfo (i, info) == kResultOk);
		TAMSIREL_FUZZ_CHECK (info.id < static_cast<ParamID> (mirvant::kNumParams));
		stepCount[info.id] = info.stepCount;
	}
	const auto known = [] (ParamID id) { return id < static_cast<ParamID> (mirvant::kNumParams); };
	const auto isList = [&] (ParamID id) { return known (id) && id != mirvant::kParamBypass; };

	tamsirel_fuzz::ByteReader in (data, size);
	for (int op = 0; op < 64 && !in.empty (); ++op)
	{
		switch (in.pick (6))
		{
			case 0:
			{
				const ParamID id = pickId (in);
				std::vector<TChar> text = pickText (in);
				ParamValue value = -7.0;
				const tresult result = controller->getParamValueByString (id, text.data (), value);
				if (!known (id))
					TAMSIREL_FUZZ_CHECK (result == kResultFalse);
				if (result == kResultOk)
					TAMSIREL_FUZZ_CHECK (value >= 0.0 && value <= 1.0);
				break;
			}
			case 1:
			{
				const ParamID id = pickId (in);
				const ParamValue value = tamsirel_fuzz::edgyValue (in);
				String128 text;
				for (TChar& unit : text)
					unit = kUnwritten;
				const tresult result = controller->getParamStringByValue (id, value, text);
				TAMSIREL_FUZZ_CHECK (result == (known (id) ? kResultOk : kResultFalse));
				if (result != kResultOk)
					break;
				TAMSIREL_FUZZ_CHECK (terminated (text));
				if (isList (id))
				{
					// The text names an entry, and reads back as that entry's value,
					// which shows the same text.
					ParamValue back = -7.0;
					TAMSIREL_FUZZ_CHECK (controller->getParamValueByString (id, text, back) == kResultOk);
					String128 again {};
					TAMSIREL_FUZZ_CHECK (controller->getParamStringByValue (id, back, again) == kResultOk);
					for (int i = 0; i < 128 && (text[i] || again[i]); ++i)
						TAMSIREL_FUZZ_CHECK (text[i] == again[i]);
				}
				break;
			}
			case 2:
			{
				const ParamID id = pickId (in);
				const ParamValue plain = controller->normalizedParamToPlain (id, tamsirel_fuzz::edgyValue (in));
				if (isList (id))
					TAMSIREL_FUZZ_CHECK (isListStep (plain, stepCount[id]));
				else if (known (id))
					TAMSIREL_FUZZ_CHECK (plain >= 0.0 && plain <= 1.0);
				break;
			}
			case 3:
			{
				const ParamID id = pickId (in);
				const ParamValue normalized = controller->plainParamToNormalized (id, tamsirel_fuzz::edgyValue (in));
				if (known (id))
					TAMSIREL_FUZZ_CHECK (normalized >= 0.0 && normalized <= 1.0);
				break;
			}
			case 4:
			{
				const ParamID id = pickId (in);
				const tresult result = controller->setParamNormalized (id, tamsirel_fuzz::edgyValue (in));
				TAMSIREL_FUZZ_CHECK (result == (known (id) ? kResultOk : kResultFalse));
				if (known (id))
				{
					const ParamValue held = controller->getParamNormalized (id);
					TAMSIREL_FUZZ_CHECK (held >= 0.0 && held <= 1.0);
				}
				break;
			}
			default:
			{
				const int32 index = in.byte () < 200 ? static_cast<int32> (in.byte () % 14) - 2 : static_cast<int32> (in.u32 ());
				ParameterInfo info;
				for (TChar& unit : info.title)
					unit = kUnwritten;
				const tresult result = controller->getParameterInfo (index, info);
				const bool exists = index >= 0 && index < controller->getParameterCount ();
				TAMSIREL_FUZZ_CHECK (result == (exists ? kResultOk : kResultFalse));
				if (exists)
				{
					TAMSIREL_FUZZ_CHECK (terminated (info.title));
					TAMSIREL_FUZZ_CHECK (info.defaultNormalizedValue >= 0.0 && info.defaultNormalizedValue <= 1.0);
				}
				break;
			}
		}
	}
	controller->terminate ();
	return 0;
}
