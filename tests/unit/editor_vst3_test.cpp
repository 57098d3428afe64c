// The VST 3 editor view: its size at each zoom and content scale, the host's
// attach and remove, the binding of its controls to the controller's
// parameters, and what a missing or broken description gives.
#include "controller_fixture.h"
#include "editor_host_doubles.h"

#include "tamsirelids.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace mirvant;
using namespace mirvant::editor;
using namespace mirvant::editor::test;
using tamsirel_test::InitializedController;

namespace {

// Only the address matters: attach hands it to the editor as the parent, and the window double's
// recorded opening is compared against it.
int parentWindow = 0; // any address stands for the host's window

// An editor that counts the parameter notifications it receives.
class ProbeEditor : public VST3Editor
{
public:
	using VST3Editor::VST3Editor;
	// Counts every notification before passing it on to the base, so the editor behaves unchanged
	// while tests can tell from `updates` whether it is still registered as a listener.
	void PLUGIN_API update (FUnknown* changed, int32 message) override
	{
		++updates;
		VST3Editor::update (changed, message);
	}
	int updates = 0;
};

// Each test gets a fresh initialized controller from the base fixture, plus doubles that record
// window openings, host resize requests and component-handler edits.
class EditorView3 : public InitializedController
{
protected:
	// The editor is wrapped with owned, so the returned pointer holds its only reference. Setting
	// the frame to plugFrame makes every resize request the editor sends to the host land in
	// plugFrame.requests.
	IPtr<ProbeEditor> makeEditor (const char* description = "TMSL_editor.uidesc", const char* templateName = "view")
	{
		auto editor = owned (new ProbeEditor (controller, templateName, description));
		editor->setFrame (&plugFrame);
		return editor;
	}

	// Attaches with the address of parentWindow and the X11 embed type, one of the platform types
	// the editor accepts.
	tresult attach (IPlugView& editor) { return editor.attached (&parentWindow, kPlatformTypeX11EmbedWindowID); }

	InjectedWindows windows;
	FakePlugFrame plugFrame;
	RecordingHandler handler;
};

TEST_F (EditorView3, TheSizeIsTheTemplatesTimesTheZoom)
{
	auto editor = makeEditor ();
	EXPECT_TRUE (editor->hasLayout ());
	EXPECT_EQ (editor->getZoomFactor (), 1.0);
	// At zoom 1 the "view" template gives 1200 by 300, the base that every zoomed size below is
	// scaled from.
	EXPECT_EQ (sizeOf (*editor), ViewRect (0, 0, 1200, 300));
	EXPECT_EQ (editor->canResize (), kResultFalse);
	// The same 300 reappears as the window timer's period once the editor is attached.
	EXPECT_EQ (editor->getIdlePeriod (), 300);

	struct Case
	{
		double zoom;
		int32 width, height;
	};
	// Each expected size is the template's times the zoom, for example 0.75 gives 1200 × 0.75 =
	// 900 by 300 × 0.75 = 225.
	for (const Case c : {Case {0.5, 600, 150}, Case {2.0, 2400, 600}, Case {0.75, 900, 225}, Case {1.75, 2100, 525}})
	{
		SCOPED_TRACE (c.zoom);
		editor->setZoomFactor (c.zoom);
		EXPECT_EQ (editor->getZoomFactor (), c.zoom);
		EXPECT_EQ (sizeOf (*editor), ViewRect (0, 0, c.width, c.height));
		ViewRect asked (10, 20, 10 + 333, 20 + 444);
		// The asked 333 by 444 is ignored: the origin (10, 20) is kept and the extent is replaced
		// by the zoomed size. This matches canResize returning false.
		EXPECT_EQ (editor->checkSizeConstraint (&asked), kResultTrue);
		EXPECT_EQ (asked, ViewRect (10, 20, 10 + c.width, 20 + c.height));
	}
	// Four zoom changes happened without a frame request, because the editor was never attached.
	EXPECT_TRUE (plugFrame.requests.empty ()) << "an editor that is not open asks the host nothing";
	EXPECT_EQ (editor->checkSizeConstraint (nullptr), kInvalidArgument);
	EXPECT_EQ (editor->onSize (nullptr), kInvalidArgument);
}

TEST_F (EditorView3, UnusableZoomFactorsChangeNothing)
{
	auto editor = makeEditor ();
	editor->setZoomFactor (0.5);
	// Zero, negative, NaN and huge factors are each dropped, so the 0.5 set before survives. The
	// rejected content scale of 0 also leaves the size at 1200 by 300 halved.
	for (double factor : {0.0, -1.0, std::nan (""), 1e9})
		editor->setZoomFactor (factor);
	EXPECT_EQ (editor->getZoomFactor (), 0.5);
	EXPECT_EQ (editor->setContentScaleFactor (0.0f), kResultFalse);
	EXPECT_EQ (sizeOf (*editor), ViewRect (0, 0, 600, 150));
}

TEST_F (EditorView3, AnswersItsThreeInterfacesOnly)
{
	auto editor = makeEditor ();
	for (const FUID* iid : {&IPlugView::iid, &IPlugViewContentScaleSupport::iid, &FUnknown::iid})
	{
		void* face = nullptr;
		EXPECT_EQ (editor->queryInterface (iid->toTUID (), &face), kResultOk);
		ASSERT_NE (face, nullptr);
		// Each successful queryInterface hands out a reference, released here to keep the count
		// balanced.
		static_cast<FUnknown*> (face)->release ();
	}
	void* face = nullptr;
	EXPECT_EQ (editor->queryInterface (IEditController::iid, &face), kNoInterface);
	EXPECT_EQ (face, nullptr);
	// Querying through the IPlugView pointer must reach the content-scale interface too.
	FUnknownPtr<IPlugViewContentScaleSupport> scaling (static_cast<IPlugView*> (editor));
	EXPECT_TRUE (scaling);
}

TEST_F (EditorView3, AttachOpensAWindowAtTheZoomedSizeAndJoinsTheEditors)
{
	auto editor = makeEditor ();
	editor->setZoomFactor (0.5);
	EXPECT_EQ (editor->isPlatformTypeSupported (kPlatformTypeX11EmbedWindowID), kResultTrue);
	EXPECT_EQ (editor->isPlatformTypeSupported (kPlatformTypeHWND), kResultFalse);
	// At zoom 0.5 the window opens at 600 by 150, the idle timer starts at 300, and the editor
	// joins the controller's list of open editors.
	ASSERT_EQ (attach (*editor), kResultOk);
	ASSERT_EQ (windows.openings.size (), 1u);
	EXPECT_EQ (windows.openings[0].parent, &parentWindow);
	EXPECT_EQ (windows.openings[0].type, kPlatformTypeX11EmbedWindowID);
	EXPECT_EQ (windows.openings[0].frame, &plugFrame);
	EXPECT_EQ (windows.openings[0].width, 600);
	EXPECT_EQ (windows.openings[0].height, 150);
	EXPECT_EQ (windows.log.timerPeriod, 300);
	EXPECT_EQ (controller->openEditors (), (std::vector<EditorView*> {editor}));

	// A second attach while open neither opens another window nor adds a second list entry.
	EXPECT_EQ (attach (*editor), kResultFalse) << "open already";
	EXPECT_EQ (windows.open, 1);
	EXPECT_EQ (controller->openEditors ().size (), 1u);

	// Removal closes the window, stops the timer (period 0) and leaves the list. The editor may
	// then be attached again.
	EXPECT_EQ (editor->removed (), kResultOk);
	EXPECT_EQ (windows.open, 0);
	EXPECT_EQ (windows.log.timerPeriod, 0);
	EXPECT_TRUE (controller->openEditors ().empty ());
	EXPECT_EQ (editor->removed (), kResultFalse) << "not open";

	EXPECT_EQ (attach (*editor), kResultOk) << "opens again";
	EXPECT_EQ (editor->removed (), kResultOk);
}

TEST_F (EditorView3, WithoutAWindowAttachFailsAndLeavesNothing)
{
	auto editor = makeEditor ();
	// With the window double refusing, attach fails and the editor is neither listed nor
	// removable.
	windows.refuse = true;
	EXPECT_EQ (attach (*editor), kResultFalse);
	EXPECT_TRUE (controller->openEditors ().empty ());
	EXPECT_EQ (editor->removed (), kResultFalse);
	EXPECT_EQ (editor->attached (nullptr, kPlatformTypeX11EmbedWindowID), kResultFalse);
	EXPECT_EQ (editor->attached (&parentWindow, nullptr), kResultFalse);
	// The single opening recorded is the refused one; a null parent or null type returns before
	// any window is asked for.
	EXPECT_EQ (windows.openings.size (), 1u) << "no parent or no type: not even tried";
}

TEST_F (EditorView3, ZoomWhileOpenAsksTheHostAndTheWindowFollows)
{
	auto editor = makeEditor ();
	editor->setZoomFactor (0.5);
	ASSERT_EQ (attach (*editor), kResultOk);
	// Going from 0.5 to 2.0 while open sends one host request of 2400 by 600, resizes the window
	// to match and sets the draw scale to the zoom.
	editor->setZoomFactor (2.0);
	ASSERT_EQ (plugFrame.requests.size (), 1u);
	EXPECT_EQ (plugFrame.requests[0], ViewRect (0, 0, 2400, 600));
	EXPECT_EQ (windows.log.sizes.back (), (PixelRect {0, 0, 2400, 600}));
	EXPECT_EQ (sizeOf (*editor), ViewRect (0, 0, 2400, 600));
	EXPECT_EQ (editor->getFrame ().drawScale (), 2.0);

	editor->setZoomFactor (2.0);
	EXPECT_EQ (plugFrame.requests.size (), 1u) << "unchanged";
	editor->removed ();
}

TEST_F (EditorView3, AZoomSetWhileClosedIsAppliedWhenOpened)
{
	auto editor = makeEditor ();
	editor->setZoomFactor (0.5);
	// Only the last zoom set while closed counts: 1.25 opens the window at 1500 by 375.
	editor->setZoomFactor (1.25);
	EXPECT_TRUE (plugFrame.requests.empty ());
	ASSERT_EQ (attach (*editor), kResultOk);
	EXPECT_EQ (windows.openings[0].width, 1500);
	EXPECT_EQ (windows.openings[0].height, 375);
	EXPECT_EQ (editor->getFrame ().drawScale (), 1.25);
	editor->removed ();
}

TEST_F (EditorView3, ContentScaleMultipliesTheZoom)
{
	auto editor = makeEditor ();
	editor->setZoomFactor (0.5);
	// The effective scale is zoom times content scale: 0.5 × 2 = 1, hence 1200 by 300 and draw
	// scale 1. Zoom 2 then gives 2 × 2 × 1200 = 4800 wide, and content scale 1 brings it back to
	// 2400 with draw scale 2.
	EXPECT_EQ (editor->setContentScaleFactor (2.0f), kResultTrue);
	EXPECT_EQ (sizeOf (*editor), ViewRect (0, 0, 1200, 300));
	ASSERT_EQ (attach (*editor), kResultOk);
	EXPECT_EQ (editor->getFrame ().drawScale (), 1.0);
	editor->setZoomFactor (2.0);
	EXPECT_EQ (plugFrame.requests.back (), ViewRect (0, 0, 4800, 1200));
	EXPECT_EQ (editor->setContentScaleFactor (1.0f), kResultTrue);
	EXPECT_EQ (plugFrame.requests.back (), ViewRect (0, 0, 2400, 600));
	EXPECT_EQ (editor->getFrame ().drawScale (), 2.0);
	editor->removed ();
}

TEST_F (EditorView3, OnSizeKeepsTheZoomedSizeAndMovesTheWindowAlong)
{
	auto editor = makeEditor ();
	editor->setZoomFactor (0.5);
	ASSERT_EQ (attach (*editor), kResultOk);
	ViewRect other (5, 6, 5 + 1000, 6 + 1000);
	// The host's 1000 by 1000 is accepted but overridden. The origin (5, 6) is kept, the extent
	// stays 600 by 150, and the window, in its own coordinates, is resized at (0, 0).
	EXPECT_EQ (editor->onSize (&other), kResultTrue);
	EXPECT_EQ (sizeOf (*editor), ViewRect (5, 6, 5 + 600, 6 + 150));
	EXPECT_EQ (windows.log.sizes.back (), (PixelRect {0, 0, 600, 150}));
	editor->removed ();
}

TEST_F (EditorView3, KnobModeIsTheControllers)
{
	auto editor = makeEditor ();
	// The editor reads the mode from the controller at each call, so changes made after
	// construction show at once.
	controller->setKnobMode (kCircularMode);
	EXPECT_EQ (editor->getKnobMode (), kCircularMode);
	controller->setKnobMode (kLinearMode);
	EXPECT_EQ (editor->getKnobMode (), kLinearMode);
}

TEST_F (EditorView3, ParameterChangesReachTheOpenEditorOnly)
{
	auto editor = makeEditor ();
	editor->setZoomFactor (0.5);
	controller->setParamNormalized (kParam650, 0.3);
	EXPECT_EQ (editor->updates, 0) << "not open: not listening";

	ASSERT_EQ (attach (*editor), kResultOk);
	// Opened at the value it had meanwhile: index 6 of 21, frame 31.
	RecordingPainter painter;
	windows.client->onPaint (painter, {0, 0, 600, 150});
	// The source rectangle's y of 3100 is frame 31 times the 100-pixel frame height.
	EXPECT_EQ (painter.bitmapOf ("TMSL_knob_magenta.png")->source, (PixelRect {0, 3100, 100, 100}));

	windows.log.invalidated.clear ();
	controller->setParamNormalized (kParam650, 1.0);
	EXPECT_EQ (editor->updates, 1);
	// The repaint covers the knob's 100 by 100 area at (504, 150), halved by zoom 0.5.
	EXPECT_EQ (windows.log.invalidated, (std::vector<PixelRect> {{252, 75, 50, 50}}));
	controller->setParamNormalized (kParam650, 1.0);
	// Setting the value it already has sends no notification.
	EXPECT_EQ (editor->updates, 1) << "unchanged";

	editor->removed ();
	controller->setParamNormalized (kParam650, 0.0);
	controller->setParamNormalized (kParamBypass, 1.0);
	// After removal, neither this parameter nor bypass notifies the editor.
	EXPECT_EQ (editor->updates, 1) << "no update after close";
}

TEST_F (EditorView3, EditsReachTheHostAsWholeStepsBetweenOneBeginAndOneEnd)
{
	controller->setComponentHandler (&handler);
	auto editor = makeEditor ();
	ASSERT_EQ (attach (*editor), kResultOk);
	PlatformWindowClient& window = *windows.client;

	// The "650" knob starts at 0 (the controller's value after initialize).
	window.onMouseDown ({553, 199, MouseButton::Left, 0});
	for (double y : {195.0, 190.0, 180.0, 174.0, 169.0})
		window.onMouseMove ({553, y, MouseButton::Left, 0});
	window.onMouseUp ({553, 169, MouseButton::Left, 0});
	EXPECT_EQ (handler.edits, (std::vector<Edit> {begin (kParam650), perform (kParam650, 1 / 20.0),
	                                              perform (kParam650, 2 / 20.0), perform (kParam650, 3 / 20.0),
	                                              end (kParam650)}));
	EXPECT_DOUBLE_EQ (controller->getParamNormalized (kParam650), 3 / 20.0);

	handler.edits.clear ();
	// The bypass switch sends its begin, perform and end all on the mouse-down.
	window.onMouseDown ({153, 200, MouseButton::Left, 0});
	EXPECT_EQ (handler.edits, (std::vector<Edit> {begin (kParamBypass), perform (kParamBypass, 1.0), end (kParamBypass)}));
	EXPECT_EQ (controller->getParamNormalized (kParamBypass), 1.0);

	handler.edits.clear ();
	window.onMouseDown ({144, 264, MouseButton::Left, 0});
	ASSERT_TRUE (windows.log.popup);
	EXPECT_EQ (windows.log.popup->entries,
	           (std::vector<std::string> {"50%", "75%", "100%", "125%", "150%", "175%", "200%"}));
	// With seven entries the zoom parameter is index / 6, so "125%" at index 3 gives 0.5.
	windows.log.choose (3);
	EXPECT_EQ (handler.edits, (std::vector<Edit> {begin (kParamZoom), perform (kParamZoom, 0.5), end (kParamZoom)}));
	EXPECT_EQ (controller->getParamNormalized (kParamZoom), 0.5);
	editor->removed ();
	// The handler is a member of this fixture, destroyed before the base's controller, so it is
	// detached first.
	controller->setComponentHandler (nullptr);
}

TEST_F (EditorView3, ParametersMayOutliveTheEditorAndTheEditorTheController)
{
	{
		auto editor = makeEditor ();
		ASSERT_EQ (attach (*editor), kResultOk);
		editor->removed ();
	}
	// The released editor must not be reached by changes to any of these ids.
	for (ParamID id = 0; id < 10; ++id)
		controller->setParamNormalized (id, 0.77);

	// Terminated while an editor is open: the editor keeps what it listens to
	// alive until it closes.
	auto editor = makeEditor ();
	ASSERT_EQ (attach (*editor), kResultOk);
	controller->terminate ();
	// The editor can still be removed after terminate, and it is released before the controller.
	EXPECT_EQ (editor->removed (), kResultOk);
	editor = nullptr;
	controller = nullptr;
}

TEST_F (EditorView3, AnEditorReleasedWhileOpenLeavesTheControllersList)
{
	auto editor = makeEditor ();
	ASSERT_EQ (attach (*editor), kResultOk);
	EXPECT_EQ (controller->openEditors ().size (), 1u);
	// Dropping the last reference to an open editor closes its window and takes it off the
	// controller's list.
	editor = nullptr;
	EXPECT_TRUE (controller->openEditors ().empty ());
	EXPECT_EQ (windows.open, 0);
	// Neither the list nor a parameter may still point at the dead editor.
	controller->setParamNormalized (kParam650, 0.9);
	controller->setParamNormalized (kParamZoom, 1.0);
}

TEST_F (EditorView3, ChoosingAZoomInTheMenuRescalesEveryOpenEditor)
{
	// Both as the controller makes them for the host, at 50 %.
	auto a = owned (controller->createView (ViewType::kEditor));
	auto b = owned (controller->createView (ViewType::kEditor));
	ASSERT_TRUE (a && b);
	FakePlugFrame otherFrame;
	a->setFrame (&plugFrame);
	b->setFrame (&otherFrame);
	ASSERT_EQ (attach (*a), kResultOk);
	ASSERT_EQ (attach (*b), kResultOk);
	// The menu of the editor opened last: (114, 254) + (30, 10) points at 50 %.
	windows.client->onMouseDown ({72, 132, MouseButton::Left, 0});
	ASSERT_TRUE (windows.log.popup);
	EXPECT_EQ (windows.log.popup->entries.back (), "200%");
	// The last of seven entries sets the zoom parameter to 1.0. Both open editors, not only the
	// one whose menu was used, then ask their own frames for 2400 by 600.
	windows.log.choose (6);
	EXPECT_EQ (controller->getParamNormalized (kParamZoom), 1.0);
	ASSERT_FALSE (plugFrame.requests.empty ());
	EXPECT_EQ (plugFrame.requests.back (), ViewRect (0, 0, 2400, 600));
	ASSERT_FALSE (otherFrame.requests.empty ());
	EXPECT_EQ (otherFrame.requests.back (), ViewRect (0, 0, 2400, 600));
	a->removed ();
	b->removed ();
}

class BrokenDescriptions : public EditorView3
{
protected:
	// The temporary stream is flushed and closed at the end of its statement, so the file is
	// complete before its path is returned. Binary mode writes the content byte for byte.
	std::string writeFile (const std::string& name, const std::string& content)
	{
		const std::string path = ::testing::TempDir () + name;
		std::ofstream (path, std::ios::binary) << content;
		return path;
	}
};

TEST_F (BrokenDescriptions, GiveAnEmptyEditorOfTheTemplateSize)
{
	// A description cut off in the middle, which cannot be parsed.
	const std::string garbage = writeFile ("tamsirel-garbage.uidesc", "{\"vstgui-ui-description\": {\"templates\": ");
	// A well-formed "view" template of 800 by 200 with no child views. It is the only case with a
	// layout, giving 400 by 100 at zoom 0.5.
	const std::string noViews = writeFile ("tamsirel-sized.uidesc",
	                                       R"({"vstgui-ui-description": {"templates": {"view": {"attributes": )"
	                                       R"({"class": "CViewContainer", "size": "800, 200"}}}}})");
	struct Case
	{
		const char* description;
		const char* templateName;
		bool layout;
		int32 width, height; // at zoom 0.5
	};
	// Every case without a usable layout keeps the default 1200 by 300, which is 600 by 150 at
	// zoom 0.5.
	const Case cases[] = {
		{"no-such-file.uidesc", "view", false, 600, 150},
		{garbage.c_str (), "view", false, 600, 150},
		{"TMSL_editor.uidesc", "no such template", false, 600, 150},
		{nullptr, "view", false, 600, 150},
		{"TMSL_editor.uidesc", nullptr, false, 600, 150},
		{noViews.c_str (), "view", true, 400, 100},
	};
	for (const Case& c : cases)
	{
		// The description may be null, so a fixed label stands in for the trace.
		SCOPED_TRACE (c.description ? c.description : "null");
		auto editor = makeEditor (c.description, c.templateName);
		EXPECT_EQ (editor->hasLayout (), c.layout);
		editor->setZoomFactor (0.5);
		EXPECT_EQ (sizeOf (*editor), ViewRect (0, 0, c.width, c.height));
		ASSERT_EQ (attach (*editor), kResultOk);
		RecordingPainter painter;
		windows.client->onPaint (painter, {0, 0, c.width, c.height});
		// No case paints a bitmap, and a click on the empty editor must simply go through.
		EXPECT_TRUE (painter.bitmaps.empty ());
		windows.client->onMouseDown ({10, 10, MouseButton::Left, 0});
		EXPECT_EQ (editor->removed (), kResultOk);
	}
	std::remove (garbage.c_str ());
	std::remove (noViews.c_str ());
}

} // namespace
