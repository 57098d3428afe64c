// Bad input from a host through the loaded module: null pointers, unknown IDs
// and indexes, values out of range, short records. Each gets an answer and
// nothing crashes (under valgrind: nothing reads or writes out of bounds).
#include "bundle_fixture.h"

#include "streams.h"

#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"

#include <limits>

namespace tamsirel_test {
namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;

TEST_F (LoadedBundle, FactoryAnswersBadRequests)
{
	EXPECT_NE (factory->getFactoryInfo (nullptr), kResultOk);
	PClassInfo info {};
	// With two classes only indexes 0 and 1 exist, so -1 and 2 are out of range.
	EXPECT_NE (factory->getClassInfo (-1, &info), kResultOk);
	EXPECT_NE (factory->getClassInfo (2, &info), kResultOk);
	EXPECT_NE (factory->getClassInfo (0, nullptr), kResultOk);
	void* obj = reinterpret_cast<void*> (0x1);
	EXPECT_NE (factory->createInstance (nullptr, nullptr, &obj), kResultOk);
	EXPECT_EQ (obj, nullptr);
	// The factory does not answer IComponent and must clear the out-pointer.
	EXPECT_NE (factory->queryInterface (IComponent::iid, &obj), kResultOk);
	EXPECT_EQ (obj, nullptr);
}

TEST_F (LoadedBundle, ControllerAnswersBadRequests)
{
	hostkit::HostedPlugin plugin;
	createPlugin (plugin);
	IEditController& controller = *plugin.controller;
	const double nan = std::numeric_limits<double>::quiet_NaN ();
	const double inf = std::numeric_limits<double>::infinity ();

	ParameterInfo info {};
	// Parameter indexes run 0..9. These probe one past the end and both int32 extremes.
	for (int32 index : {-1, 10, std::numeric_limits<int32>::max (), std::numeric_limits<int32>::min ()})
		EXPECT_EQ (controller.getParameterInfo (index, info), kResultFalse) << index;

	String128 text {};
	// IDs 10 and 11 are unknown. For every ID, NaN, infinities and out-of-range values must still
	// leave the stored value within 0..1.
	for (ParamID id = 0; id < 12; ++id)
	{
		for (double value : {nan, inf, -inf, -1e308, 1e308, -0.5, 1.5})
		{
			const tresult result = controller.getParamStringByValue (id, value, text);
			// Only the ten known IDs give a string, even for these values.
			EXPECT_EQ (result, id < 10 ? kResultOk : kResultFalse) << id << " at " << value;
			controller.setParamNormalized (id, value);
			const double held = controller.getParamNormalized (id);
			EXPECT_TRUE (held >= 0.0 && held <= 1.0) << id << " holds " << held;
		}
		// A null string buffer or a null input text is refused for every ID.
		EXPECT_EQ (controller.getParamStringByValue (id, 0.5, nullptr), kResultFalse);
		ParamValue value = 0;
		EXPECT_EQ (controller.getParamValueByString (id, nullptr, value), kResultFalse);
	}

	EXPECT_EQ (controller.setComponentState (nullptr), kResultFalse);
	const auto record = plugin.saveState ();
	// Every prefix shorter than the 76-byte record is refused: 0, 1 and 75 bytes.
	for (size_t length : {size_t (0), size_t (1), size_t (75)})
		EXPECT_EQ (controller.setComponentState (hostkit::streamOf (hostkit::Bytes (record.begin (), record.begin () + length))),
		           kResultFalse);
	EXPECT_EQ (controller.createView (nullptr), nullptr);
	// A null out-pointer must give kInvalidArgument rather than a crash.
	EXPECT_EQ (controller.queryInterface (IEditController::iid, nullptr), kInvalidArgument);
	plugin.shutdown ();
}

TEST_F (LoadedBundle, EditorViewOnlyForItsNameAndNeverOpenedWithoutAWindow)
{
	hostkit::HostedPlugin plugin;
	createPlugin (plugin);
	IEditController& controller = *plugin.controller;
	// Names differing by case, by a trailing space, or empty, give no view.
	for (const char* name : {"Editor", "editor ", ""})
		EXPECT_EQ (controller.createView (name), nullptr) << name;

	IPtr<IPlugView> view = owned (controller.createView (ViewType::kEditor));
	ASSERT_TRUE (view);
	ViewRect size;
	EXPECT_EQ (view->getSize (&size), kResultTrue);
	EXPECT_EQ (size.getWidth (), 600);
	EXPECT_EQ (size.getHeight (), 150);
	EXPECT_EQ (view->canResize (), kResultFalse);
	FUnknownPtr<IPlugViewContentScaleSupport> scaling (view);
	ASSERT_TRUE (scaling);
	// A content scale of 2 doubles the 600 × 150 size to 1200 × 300.
	EXPECT_EQ (scaling->setContentScaleFactor (2.0f), kResultTrue);
	view->getSize (&size);
	EXPECT_EQ (size.getWidth (), 1200);
	EXPECT_EQ (size.getHeight (), 300);

	// No plug frame, so no run loop: the view cannot open and leaves nothing behind.
	int parent = 0;
	// A local int stands in for a parent window handle.
	EXPECT_EQ (view->attached (&parent, kPlatformTypeX11EmbedWindowID), kResultFalse);
	EXPECT_EQ (view->attached (nullptr, kPlatformTypeX11EmbedWindowID), kResultFalse);
	EXPECT_EQ (view->removed (), kResultFalse);
	view = nullptr;
	plugin.shutdown ();
}

} // namespace
} // namespace tamsirel_test
