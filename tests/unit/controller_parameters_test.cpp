// The ten parameters as a host lists them, and the conversions between their
// normalized values and their texts.
#include "controller_fixture.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>

namespace tamsirel_test {
namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace mirvant;

// One row of what getParameterInfo should report for a given list index.
struct ExpectedParameter
{
	ParamID id;
	const char* title;
	int32 stepCount;
	// ParameterInfo flag bits: 1 is kCanAutomate, 9 adds kIsList (8), and 0x10001 adds kIsBypass
	// (1 << 16).
	int32 flags;
	double defaultValue;
};

TEST_F (InitializedController, RegistersTheTenParametersInHostOrder)
{
	// The host order differs from the ids: the gains 2 to 9 come first, then Zoom (1), then Bypass
	// (0). A step count of 20 means 21 entries, and 6 means 7.
	const ExpectedParameter expected[] = {
	    {2, "InputAtten", 20, 1, 1.0}, {3, "Ysel Freq", 6, 1, 0.0}, {4, "Ysel", 20, 1, 0.0},
	    {5, "2k5", 20, 1, 0.5},        {6, "650", 20, 1, 0.5},      {7, "160", 20, 1, 0.5},
	    {8, "40", 20, 1, 0.5},         {9, "Sub", 20, 1, 0.5},      {1, "Zoom", 6, 9, 0.0},
	    {0, "Bypass", 1, 0x10001, 0.0},
	};
	ASSERT_EQ (controller->getParameterCount (), 10);
	for (int32 index = 0; index < 10; ++index)
	{
		SCOPED_TRACE (index);
		ParameterInfo info {};
		ASSERT_EQ (controller->getParameterInfo (index, info), kResultOk);
		const auto& want = expected[index];
		EXPECT_EQ (info.id, want.id);
		EXPECT_EQ (toUtf8 (info.title), want.title);
		EXPECT_EQ (info.stepCount, want.stepCount);
		EXPECT_EQ (info.flags, want.flags);
		EXPECT_EQ (info.defaultNormalizedValue, want.defaultValue);
		EXPECT_EQ (toUtf8 (info.shortTitle), "");
		EXPECT_EQ (toUtf8 (info.units), "");
		EXPECT_EQ (info.unitId, kRootUnitId);
		// Every value starts at 0, whatever the advertised default.
		EXPECT_EQ (controller->getParamNormalized (want.id), 0.0);
	}
}

TEST_F (InitializedController, IndexOutsideTheListIsRefused)
{
	ParameterInfo info {};
	EXPECT_EQ (controller->getParameterInfo (-1, info), kResultFalse);
	EXPECT_EQ (controller->getParameterInfo (10, info), kResultFalse);
	// The most negative index is refused as well, like -1 and 10.
	EXPECT_EQ (controller->getParameterInfo (std::numeric_limits<int32>::min (), info), kResultFalse);
}

// The texts each list should show, derived from what they mean rather than
// copied from the controller's tables.
struct ExpectedList
{
	ParamID id;
	// entries is the number of texts in the list; textOf gives the text of entry i.
	int entries;
	std::function<std::string (int)> textOf;
};

// Prints one decimal place; with signedBoost, positive values gain a '+' while zero and negative
// values do not: 0.5 gives "+0.5", 0.0 gives "0.0" and -5.0 gives "-5.0".
std::string decibels (double value, bool signedBoost)
{
	char buffer[16];
	std::snprintf (buffer, sizeof buffer, signedBoost && value > 0 ? "%+.1f" : "%.1f", value);
	return buffer;
}

std::vector<ExpectedList> expectedLists ()
{
	// The band lists have 21 entries from -5.0 to +5.0 in 0.5 steps; entry 10 is "0.0".
	const auto band = [] (int i) { return decibels (-5.0 + 0.5 * i, true); };
	const char* const corners[] = {"off", "2.5k", "5.0k", "10k", "15k", "20k", "40k"};
	// Rows follow the host order of ids. InputAtten runs -10.0 to 0.0 with no plus sign, Ysel runs
	// 0.0 to 10.0, and Zoom runs 50% to 200% in 25% steps, so entry 2 is "100%".
	return {
	    {2, 21, [] (int i) { return decibels (-10.0 + 0.5 * i, false); }},
	    {3, 7, [corners] (int i) { return std::string (corners[i]); }},
	    {4, 21, [] (int i) { return decibels (0.5 * i, false); }},
	    {5, 21, band},
	    {6, 21, band},
	    {7, 21, band},
	    {8, 21, band},
	    {9, 21, band},
	    {1, 7, [] (int i) { return std::to_string (50 + 25 * i) + "%"; }},
	};
}

TEST_F (InitializedController, EveryEntryConvertsBothWays)
{
	for (const auto& list : expectedLists ())
	{
		for (int i = 0; i < list.entries; ++i)
		{
			SCOPED_TRACE (testing::Message () << "id " << list.id << " entry " << i);
			// Entry i of n sits at the step value i/(n-1); for a 21-entry list, entry 10 is 0.5.
			const double stepValue = double (i) / (list.entries - 1);
			EXPECT_EQ (text (list.id, stepValue), list.textOf (i));

			auto typed = toUtf16 (list.textOf (i));
			ParamValue value = -1.0;
			// The text must parse back to that exact step value, not just to any value inside its
			// share.
			ASSERT_EQ (controller->getParamValueByString (list.id, typed.data (), value), kResultOk);
			EXPECT_DOUBLE_EQ (value, stepValue);
		}
	}
}

TEST_F (InitializedController, EachEntryCoversItsShareOfTheRange)
{
	// Entry i of n covers i/n <= v < (i+1)/n; the last one also covers 1.
	for (const auto& list : expectedLists ())
	{
		const int n = list.entries;
		for (int i = 0; i < n; ++i)
		{
			SCOPED_TRACE (testing::Message () << "id " << list.id << " entry " << i);
			// The lower edge of the share; for n = 7 and i = 3 that is 3/7 ≈ 0.429, and the upper
			// edge below tests the largest double under 4/7 ≈ 0.571.
			EXPECT_EQ (text (list.id, double (i) / n), list.textOf (i));
			EXPECT_EQ (text (list.id, std::nextafter (double (i + 1) / n, 0.0)), list.textOf (i));
		}
		// 1.0 × n would name entry n, one past the end, so 1.0 is folded into the last entry.
		EXPECT_EQ (text (list.id, 1.0), list.textOf (n - 1));
	}
}

TEST_F (InitializedController, TextsAtChosenValues)
{
	const struct
	{
		ParamID id;
		double value;
		const char* text;
	} cases[] = {
	    {2, 0.0, "-10.0"}, {2, 1.0, "0.0"},   {6, 0.5, "0.0"},  {6, 0.45, "-0.5"},
	    {6, 0.96, "+5.0"}, {6, 1.0, "+5.0"},  {3, 0.5, "10k"},  {3, 1.0, "40k"},
	    {1, 0.0, "50%"},   {1, 1.0, "200%"},  {0, 0.5, "Off"},  {0, 0.51, "On"},
	    {0, 0.0, "Off"},   {0, 1.0, "On"},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE (testing::Message () << "id " << c.id << " at " << c.value);
		EXPECT_EQ (text (c.id, c.value), c.text);
	}
}

TEST_F (InitializedController, ValuesOutsideTheRangeShowTheNearestEnd)
{
	const double inf = std::numeric_limits<double>::infinity ();
	const double nan = std::numeric_limits<double>::quiet_NaN ();
	const struct
	{
		ParamID id;
		double value;
		const char* text;
	} cases[] = {
	    {2, -0.5, "-10.0"}, {2, 1.5, "0.0"},  {6, -inf, "-5.0"}, {6, inf, "+5.0"},
	    {6, nan, "-5.0"},   {3, 1e300, "40k"}, {1, -1e300, "50%"}, {0, nan, "Off"},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE (testing::Message () << "id " << c.id << " at " << c.value);
		EXPECT_EQ (text (c.id, c.value), c.text);
	}
}

TEST_F (InitializedController, TextToValue)
{
	const struct
	{
		ParamID id;
		const char* text;
		tresult result;
		double value;
	} cases[] = {
	    {6, "+1.0", kResultOk, 0.6},
	    {4, "1.0", kResultOk, 0.1},
	    {3, "5.0k", kResultOk, 1.0 / 3.0},
	    {1, "100%", kResultOk, 1.0 / 3.0},
	    {0, "1", kResultOk, 1.0},
	    {0, "0.25", kResultOk, 0.25},
	    // Lists compare whole texts exactly.
	    {6, "1.0", kResultFalse, 0},
	    {2, "-10", kResultFalse, 0},
	    {3, "OFF", kResultFalse, 0},
	    {3, "off ", kResultFalse, 0},
	    {1, "", kResultFalse, 0},
	    {0, "On", kResultFalse, 0},
	    // Bypass reads a leading number as C's "%lf" does, on every platform.
	    {0, " 0.5", kResultOk, 0.5},
	    {0, "1e-1 dB", kResultOk, 0.1},
	    {0, "", kResultFalse, 0},
	    {0, "x1", kResultFalse, 0},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE (testing::Message () << "id " << c.id << " text '" << c.text << "'");
		auto typed = toUtf16 (c.text);
		ParamValue value = -1.0;
		EXPECT_EQ (controller->getParamValueByString (c.id, typed.data (), value), c.result);
		// The value is checked only on success; a refusal makes no promise about it.
		if (c.result == kResultOk)
		{
			EXPECT_DOUBLE_EQ (value, c.value);
		}
	}
}

TEST_F (InitializedController, MalformedTextIsRefusedNotThrown)
{
	// A lone surrogate is no UTF-16 text; Bypass reads numbers through a
	// conversion that throws on it.
	char16 broken[] = {0xD800, u'1', 0};
	ParamValue value = -1.0;
	EXPECT_EQ (controller->getParamValueByString (kParamBypass, broken, value), kResultFalse);
	EXPECT_EQ (controller->getParamValueByString (kParam650, broken, value), kResultFalse);
	// A null text and a null output buffer are refused as well.
	EXPECT_EQ (controller->getParamValueByString (kParamBypass, nullptr, value), kResultFalse);
	EXPECT_EQ (controller->getParamStringByValue (kParamBypass, 0.0, nullptr), kResultFalse);
}

TEST_F (InitializedController, UnknownIdIsRefusedByEveryOperation)
{
	String128 buffer {};
	auto typed = toUtf16 ("0.0");
	ParamValue value = 0.25;
	// 10 and 11 are just past the ten registered ids, and 0xFFFFFFFF is the largest id.
	for (ParamID id : {10u, 11u, 0xFFFFFFFFu})
	{
		EXPECT_EQ (controller->getParamStringByValue (id, 0.5, buffer), kResultFalse);
		EXPECT_EQ (controller->getParamValueByString (id, typed.data (), value), kResultFalse);
		EXPECT_EQ (controller->setParamNormalized (id, 0.5), kResultFalse);
	}
	// No refused call wrote to the output value.
	EXPECT_EQ (value, 0.25);
}

TEST_F (InitializedController, SetValuesAreClampedAndNanBecomesZero)
{
	EXPECT_EQ (controller->setParamNormalized (kParamInputAtten, 1.5), kResultOk);
	EXPECT_EQ (controller->getParamNormalized (kParamInputAtten), 1.0);
	EXPECT_EQ (controller->setParamNormalized (kParamInputAtten, -0.25), kResultOk);
	EXPECT_EQ (controller->getParamNormalized (kParamInputAtten), 0.0);
	// 0.7 is set first, so a 0 read afterwards comes from the NaN and is not a value left from
	// earlier.
	controller->setParamNormalized (kParam650, 0.7);
	EXPECT_EQ (controller->setParamNormalized (kParam650, std::numeric_limits<double>::quiet_NaN ()),
	           kResultOk);
	EXPECT_EQ (controller->getParamNormalized (kParam650), 0.0);
}

TEST_F (InitializedController, SecondInitializeIsRefusedAndRegistersNothing)
{
	// An FObject, so its reference count can be read after the refused calls.
	class Context : public FObject
	{
	};
	IPtr<Context> context = owned (new Context);
	EXPECT_EQ (controller->initialize (context), kResultFalse);
	EXPECT_EQ (controller->initialize (nullptr), kResultFalse);
	EXPECT_EQ (controller->getParameterCount (), 10);
	// Count 1 is the test's own reference alone: the refused initialize kept none.
	EXPECT_EQ (context->getRefCount (), 1);
}

TEST_F (InitializedController, TerminateDropsEveryParameter)
{
	// TearDown will call terminate a second time on this controller.
	controller->terminate ();
	EXPECT_EQ (controller->getParameterCount (), 0);
	String128 buffer {};
	auto typed = toUtf16 ("0.0");
	ParamValue value = 0;
	for (ParamID id = 0; id < 10; ++id)
	{
		EXPECT_EQ (controller->getParamStringByValue (id, 0.5, buffer), kResultFalse);
		EXPECT_EQ (controller->getParamValueByString (id, typed.data (), value), kResultFalse);
		EXPECT_EQ (controller->setParamNormalized (id, 0.5), kResultFalse);
	}
}

TEST_F (InitializedController, ReinitializeRegistersFreshParametersAndKeepsTheZoomTable)
{
	// Values set before terminate must not survive into the new registration; all ten read 0
	// afterwards.
	controller->setParamNormalized (kParamZoom, 1.0);
	controller->setParamNormalized (kParam650, 0.8);
	controller->terminate ();
	ASSERT_EQ (controller->initialize (nullptr), kResultOk);

	EXPECT_EQ (controller->getParameterCount (), 10);
	// Seven entries, not fourteen: the second initialize does not add the zoom steps again.
	EXPECT_EQ (controller->zoomTable ().size (), 7u);
	ParameterInfo info {};
	// List index 8 is Zoom again, as in the first registration.
	ASSERT_EQ (controller->getParameterInfo (8, info), kResultOk);
	EXPECT_EQ (info.id, static_cast<ParamID> (kParamZoom));
	EXPECT_EQ (info.stepCount, 6);
	for (ParamID id = 0; id < 10; ++id)
		EXPECT_EQ (controller->getParamNormalized (id), 0.0);
}

TEST (ControllerZoomTable, EmptyUntilInitializedThenSevenSteps)
{
	IPtr<ProbeController> controller = owned (new ProbeController);
	// Before initialize there is neither a zoom table nor any parameter.
	EXPECT_TRUE (controller->zoomTable ().empty ());
	EXPECT_EQ (controller->getParameterCount (), 0);
	ASSERT_EQ (controller->initialize (nullptr), kResultOk);
	// The seven factors run from 0.5 to 2.0 in steps of 0.25, one per Zoom entry.
	const double factors[] = {0.5, 0.75, 1.0, 1.25, 1.5, 1.75, 2.0};
	ASSERT_EQ (controller->zoomTable ().size (), 7u);
	for (size_t i = 0; i < 7; ++i)
		EXPECT_EQ (controller->zoomTable ()[i].factor, factors[i]);
	controller->terminate ();
}

} // namespace
} // namespace tamsirel_test
