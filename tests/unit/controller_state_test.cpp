// The controller's interfaces and reference count, and how it mirrors the
// processor's saved record.
#include "controller_fixture.h"

#include "streams.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstmessage.h"
#include "pluginterfaces/vst/ivstunits.h"

#include <cstring>
#include <limits>

namespace tamsirel_test {
namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace mirvant;
using hostkit::Bytes;

// ---- interfaces and reference count ----

TEST (ControllerInterfaces, AnsweredInterfacesAddOneReference)
{
	// owned takes the reference that new gives, so the count starts at 1.
	IPtr<ProbeController> controller = owned (new ProbeController);
	// Each query must give a non-null pointer and add exactly one reference.
	const TUID* answered[] = {&IEditController::iid.toTUID (), &IEditController2::iid.toTUID (),
	                          &IPluginBase::iid.toTUID (), &IConnectionPoint::iid.toTUID (),
	                          &FUnknown::iid.toTUID (), &IDependent::iid.toTUID ()};
	for (const TUID* iid : answered)
	{
		void* face = nullptr;
		const int32 before = controller->getRefCount ();
		ASSERT_EQ (controller->queryInterface (*iid, &face), kResultOk);
		ASSERT_NE (face, nullptr);
		EXPECT_EQ (controller->getRefCount (), before + 1);
		// Released through the face it was handed out as: the same count.
		EXPECT_EQ (static_cast<FUnknown*> (face)->release (), static_cast<uint32> (before));
	}
}

TEST (ControllerInterfaces, FacesPointIntoTheSameObject)
{
	IPtr<ProbeController> controller = owned (new ProbeController);
	void* plugin = nullptr;
	void* edit = nullptr;
	void* connection = nullptr;
	controller->queryInterface (IPluginBase::iid, &plugin);
	controller->queryInterface (IEditController::iid, &edit);
	controller->queryInterface (IConnectionPoint::iid, &connection);
	// IEditController derives from IPluginBase, so the controller holds more than one IPluginBase
	// base; the cast through ComponentBase picks the one expected.
	EXPECT_EQ (plugin, static_cast<IPluginBase*> (static_cast<ComponentBase*> (controller.get ())));
	EXPECT_EQ (edit, static_cast<IEditController*> (controller.get ()));
	EXPECT_EQ (connection, static_cast<IConnectionPoint*> (controller.get ()));
	static_cast<FUnknown*> (plugin)->release ();
	static_cast<FUnknown*> (edit)->release ();
	static_cast<FUnknown*> (connection)->release ();
}

TEST (ControllerInterfaces, UnitInfoAndForeignInterfacesAreRefused)
{
	IPtr<ProbeController> controller = owned (new ProbeController);
	for (const TUID* iid : {&IUnitInfo::iid.toTUID (), &IAudioProcessor::iid.toTUID (),
	                        &IComponent::iid.toTUID (), &IMessage::iid.toTUID ()})
	{
		// Seeded with a non-null value, so the test can see that a refusal writes nullptr.
		void* face = reinterpret_cast<void*> (0x1);
		const int32 before = controller->getRefCount ();
		EXPECT_EQ (controller->queryInterface (*iid, &face), kNoInterface);
		EXPECT_EQ (face, nullptr);
		EXPECT_EQ (controller->getRefCount (), before);
	}
	// A null output pointer is reported as kInvalidArgument rather than kNoInterface.
	EXPECT_EQ (controller->queryInterface (IEditController::iid, nullptr), kInvalidArgument);
}

TEST (ControllerInterfaces, UnknownTwiceGivesTheSamePointer)
{
	IPtr<ProbeController> controller = owned (new ProbeController);
	void* first = nullptr;
	void* second = nullptr;
	controller->queryInterface (FUnknown::iid, &first);
	controller->queryInterface (FUnknown::iid, &second);
	EXPECT_EQ (first, second);
	// 3 = the test's own reference plus one for each of the two queries.
	EXPECT_EQ (controller->getRefCount (), 3);
	static_cast<FUnknown*> (first)->release ();
	static_cast<FUnknown*> (second)->release ();
}

TEST (ControllerInterfaces, LastReleaseDestroys)
{
	bool destroyed = false;
	// A raw new starts at count 1, so the first addRef returns 2.
	auto* controller = new ProbeController;
	controller->destroyed = &destroyed;
	EXPECT_EQ (controller->addRef (), 2u);
	EXPECT_EQ (controller->addRef (), 3u);
	EXPECT_EQ (controller->addRef (), 4u);
	EXPECT_EQ (controller->release (), 3u);
	EXPECT_EQ (controller->release (), 2u);
	EXPECT_EQ (controller->release (), 1u);
	EXPECT_FALSE (destroyed);
	// The fourth release takes the count to 0 and runs the destructor, which sets the flag through
	// the destroyed pointer.
	EXPECT_EQ (controller->release (), 0u);
	EXPECT_TRUE (destroyed);
}

TEST (ControllerInterfaces, CreateFunctionGivesANewControllerAsEditController)
{
	// The argument plays no part: null and a non-null pointer each produce a new controller.
	FUnknown* a = TamsirelController::createInstance (nullptr);
	int ignored = 0;
	FUnknown* b = TamsirelController::createInstance (&ignored);
	ASSERT_TRUE (a && b);
	EXPECT_NE (a, b);
	auto* controller = FCast<TamsirelController> (a);
	ASSERT_NE (controller, nullptr);
	// The pointer returned is the IEditController face, as an FUnknown.
	EXPECT_EQ (a, static_cast<FUnknown*> (static_cast<IEditController*> (controller)));
	// Count 1: the caller owns the only reference.
	EXPECT_EQ (controller->getRefCount (), 1);
	a->release ();
	b->release ();
}

// ---- the saved record ----

// The record a processor fresh from construction writes.
Bytes freshRecord ()
{
	// 76 bytes: the bypass word, then Zoom, InputAtten, Ysel Freq, Ysel and the five bands, each a
	// little-endian double; record value k belongs to parameter id k + 1.
	return {0x00, 0x00, 0x00, 0x00,                         // not bypassed
	        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // Zoom 0.0
	        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F, // InputAtten 1.0
	        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // Ysel Freq 0.0
	        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // Ysel 0.0
	        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F, // 2k5 0.5
	        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F, // 650
	        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F, // 160
	        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F, // 40
	        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F}; // Sub
}

Bytes withBypassWord (Bytes record, int32_t word)
{
	for (int i = 0; i < 4; ++i)
		record[i] = static_cast<uint8_t> (static_cast<uint32_t> (word) >> (8 * i));
	return record;
}

// Value `index` (0 = Zoom ... 8 = Sub) replaced, little-endian.
Bytes withValue (Bytes record, int index, double value)
{
	// The double's bits are copied into an integer, then written low byte first at offset 4 + 8 ×
	// index; index 5 (650) occupies bytes 44 to 51.
	uint64_t bits = 0;
	std::memcpy (&bits, &value, sizeof bits);
	for (int i = 0; i < 8; ++i)
		record[4 + 8 * index + i] = static_cast<uint8_t> (bits >> (8 * i));
	return record;
}

class ControllerState : public InitializedController
{
protected:
	// Wraps the bytes in a fresh stream, so each call reads from the start.
	tresult apply (const Bytes& bytes) { return controller->setComponentState (hostkit::streamOf (bytes)); }

	std::vector<double> values ()
	{
		std::vector<double> v;
		// In id order: Bypass, Zoom, InputAtten, Ysel Freq, Ysel, then the bands.
		for (ParamID id = 0; id < 10; ++id)
			v.push_back (controller->getParamNormalized (id));
		return v;
	}

	// Values none of which a record under test sets by chance.
	void setDistinctValues ()
	{
		// Id k gets 0.05 × (k + 1), so each parameter starts from its own value.
		for (ParamID id = 0; id < 10; ++id)
			controller->setParamNormalized (id, 0.05 * (id + 1));
	}
};

TEST_F (ControllerState, FreshRecordGivesTheProcessorDefaults)
{
	setDistinctValues ();
	EXPECT_EQ (apply (freshRecord ()), kResultOk);
	// By id: Bypass 0, Zoom 0, InputAtten 1, Ysel Freq 0, Ysel 0, and each band 0.5.
	EXPECT_EQ (values (), (std::vector<double> {0.0, 0.0, 1.0, 0.0, 0.0, 0.5, 0.5, 0.5, 0.5, 0.5}));
}

TEST_F (ControllerState, ShortRecordsChangeNothing)
{
	setDistinctValues ();
	const auto before = values ();
	Bytes record = freshRecord ();
	// 75 is one byte short, 68 drops Sub entirely, 4 holds only the bypass word, and 3 not even
	// that; each is refused and nothing is changed, not even the values a short record does
	// contain.
	for (size_t length : {75u, 68u, 4u, 3u, 0u})
	{
		SCOPED_TRACE (length);
		EXPECT_EQ (apply (Bytes (record.begin (), record.begin () + length)), kResultFalse);
		EXPECT_EQ (values (), before);
	}
	EXPECT_EQ (controller->setComponentState (nullptr), kResultFalse);
	EXPECT_EQ (values (), before);
}

TEST_F (ControllerState, LongerStreamUsesTheFirst76Bytes)
{
	Bytes record = withValue (freshRecord (), 5, 0.25);
	// Four extra bytes after a complete record.
	record.insert (record.end (), {0xFF, 0xFF, 0xFF, 0xFF});
	auto stream = hostkit::streamOf (record);
	EXPECT_EQ (controller->setComponentState (stream), kResultOk);
	EXPECT_EQ (controller->getParamNormalized (kParam650), 0.25);
	int64 position = 0;
	stream->tell (&position);
	// The stream is left right after the record, with the extra bytes unread.
	EXPECT_EQ (position, 76);
}

TEST_F (ControllerState, AnyNonZeroBypassWordIsBypassed)
{
	const struct
	{
		int32_t word;
		double bypass;
	} cases[] = {{0, 0.0}, {1, 1.0}, {2, 1.0}, {-1, 1.0}, {std::numeric_limits<int32_t>::min (), 1.0}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE (c.word);
		EXPECT_EQ (apply (withBypassWord (freshRecord (), c.word)), kResultOk);
		EXPECT_EQ (controller->getParamNormalized (kParamBypass), c.bypass);
	}
}

TEST_F (ControllerState, ValuesAreBroughtIntoRange)
{
	Bytes record = freshRecord ();
	record = withValue (record, 1, 1.5);                                        // InputAtten
	record = withValue (record, 5, -0.25);                                      // 650
	record = withValue (record, 8, std::numeric_limits<double>::quiet_NaN ());  // Sub
	// +infinity clamps to 1.0; NaN becomes 0, as it does in setParamNormalized.
	record = withValue (record, 0, std::numeric_limits<double>::infinity ());   // Zoom
	// The distinct values are set after building the record, so the 0.0 results can only come from
	// the record.
	setDistinctValues ();
	EXPECT_EQ (apply (record), kResultOk);
	EXPECT_EQ (controller->getParamNormalized (kParamInputAtten), 1.0);
	EXPECT_EQ (controller->getParamNormalized (kParam650), 0.0);
	EXPECT_EQ (controller->getParamNormalized (kParamSub), 0.0);
	EXPECT_EQ (controller->getParamNormalized (kParamZoom), 1.0);
}

TEST_F (ControllerState, ZoomChangeInTheRecordNotifiesOnce)
{
	// The record also moves InputAtten and the bands away from 0, yet only one update arrives, for
	// Zoom's change from 0 to 0.5.
	EXPECT_EQ (apply (withValue (freshRecord (), 0, 0.5)), kResultOk);
	EXPECT_EQ (controller->updates, 1);
	EXPECT_EQ (apply (withValue (freshRecord (), 0, 0.5)), kResultOk);
	EXPECT_EQ (controller->updates, 1) << "same record, no change";
}

TEST (ControllerStateLifecycle, RecordBeforeInitializeOrAfterTerminateIsReadButChangesNothing)
{
	IPtr<ProbeController> controller = owned (new ProbeController);
	// The record is accepted before initialize, though there are no parameters to set; after
	// terminate, likewise.
	EXPECT_EQ (controller->setComponentState (hostkit::streamOf (freshRecord ())), kResultOk);
	controller->initialize (nullptr);
	controller->terminate ();
	EXPECT_EQ (controller->setComponentState (hostkit::streamOf (freshRecord ())), kResultOk);
	EXPECT_EQ (controller->getParameterCount (), 0);
}

TEST_F (ControllerState, OwnStateIsEmpty)
{
	// A null stream is accepted in both directions, and getState writes no bytes.
	EXPECT_EQ (controller->setState (nullptr), kResultOk);
	EXPECT_EQ (controller->getState (nullptr), kResultOk);
	auto stream = hostkit::streamOf ({});
	EXPECT_EQ (controller->getState (stream), kResultOk);
	EXPECT_TRUE (hostkit::bytesOf (*stream).empty ());
	// setState does not read the component's record, so InputAtten stays at 0 instead of taking
	// the record's 1.0.
	EXPECT_EQ (controller->setState (hostkit::streamOf (freshRecord ())), kResultOk);
	EXPECT_EQ (controller->getParamNormalized (kParamInputAtten), 0.0) << "not the component's record";
}

} // namespace
} // namespace tamsirel_test
