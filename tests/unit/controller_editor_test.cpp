// The controller's editor: which view names make one, the zoom and knob
// mode a new editor starts with, and how a change of Zoom rescales the open
// editors, in the order they were attached.
#include "controller_fixture.h"
#include "editor_host_doubles.h"
#include "streams.h"

#include <gtest/gtest.h>

#include <cstring>

namespace tamsirel_test {
namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace mirvant;
using mirvant::editor::VST3Editor;
using mirvant::editor::test::FakePlugFrame;
using mirvant::editor::test::InjectedWindows;
using mirvant::editor::test::sizeOf;

// Only its address is used: a non-null parent handle that the tests pass to attached.
int parentWindow = 0;

// Each frame records the resize requests of the editor attached to it; windows is kept alive for
// the whole test, alongside the editors.
class ControllerEditors : public InitializedController
{
protected:
	// The editor createView makes, owned by the test as a host owns it.
	IPtr<VST3Editor> create ()
	{
		// The test takes ownership of the view's single reference through owned, so the IPtr
		// releases it when the test ends.
		IPlugView* view = controller->createView (ViewType::kEditor);
		EXPECT_NE (view, nullptr);
		// The cast confirms that the view is really a VST3Editor and not some other IPlugView.
		auto* editor = dynamic_cast<VST3Editor*> (view);
		EXPECT_NE (editor, nullptr);
		return owned (editor);
	}

	IPtr<VST3Editor> open (FakePlugFrame& frame)
	{
		auto editor = create ();
		// The frame is set before attaching, so resize requests made after the attach reach it.
		editor->setFrame (&frame);
		EXPECT_EQ (editor->attached (&parentWindow, kPlatformTypeX11EmbedWindowID), kResultOk);
		return editor;
	}

	InjectedWindows windows;
	FakePlugFrame frameA, frameB;
};

TEST_F (ControllerEditors, OnlyTheNameEditorMakesAView)
{
	IPlugView* first = controller->createView ("editor");
	IPlugView* second = controller->createView ("editor");
	ASSERT_TRUE (first && second);
	// Each call returns a new view, and each one owes a release to its caller.
	EXPECT_NE (first, second) << "a new editor each time";
	first->release ();
	second->release ();
	// The name must match exactly: a different case, a trailing space, an empty name or an extra
	// suffix all yield null.
	for (const char* name : {"Editor", "editor ", "", "EDITOR", "editor2"})
	{
		SCOPED_TRACE (name);
		EXPECT_EQ (controller->createView (name), nullptr);
	}
	EXPECT_EQ (controller->createView (nullptr), nullptr);
	// Created views that were never attached are not counted as open editors.
	EXPECT_TRUE (controller->openEditors ().empty ());
}

TEST_F (ControllerEditors, ANewEditorOpensAtHalfWhateverTheZoomParameterSays)
{
	// 2/6 lies in entry 2 of the seven zoom steps (2/7 <= 0.333 < 3/7), which is 1.0, yet the new
	// editor still starts at 0.5.
	controller->setParamNormalized (kParamZoom, 2.0 / 6.0); // 100 %
	auto editor = create ();
	EXPECT_EQ (editor->getZoomFactor (), 0.5);
	// At 0.5 the editor measures 600 × 150, and checkSizeConstraint replaces any proposed
	// rectangle with that size.
	EXPECT_EQ (sizeOf (*editor), ViewRect (0, 0, 600, 150));
	ViewRect constrained (0, 0, 1, 1);
	editor->checkSizeConstraint (&constrained);
	EXPECT_EQ (constrained, ViewRect (0, 0, 600, 150));
}

TEST_F (ControllerEditors, KnobModeIsLinearAfterCreateViewWhateverTheHostSet)
{
	controller->setKnobMode (kCircularMode);
	auto editor = create ();
	EXPECT_EQ (editor->getKnobMode (), kLinearMode);
	EXPECT_EQ (EditController::getHostKnobMode (), kLinearMode) << "kept for the whole module";
}

TEST_F (ControllerEditors, ZoomRescalesEveryOpenEditorAndEachAsksTheHost)
{
	auto a = open (frameA);
	auto b = open (frameB);
	// The list is in the order the editors were attached.
	EXPECT_EQ (controller->openEditors (), (std::vector<EditorView*> {a, b}));

	controller->setParamNormalized (kParamZoom, 2.0 / 6.0);
	EXPECT_EQ (a->getZoomFactor (), 1.0);
	EXPECT_EQ (b->getZoomFactor (), 1.0);
	controller->setParamNormalized (kParamZoom, 1.0);
	EXPECT_EQ (a->getZoomFactor (), 2.0);
	EXPECT_EQ (b->getZoomFactor (), 2.0);
	// One request per actual change of zoom: 0.5 to 1.0, then 1.0 to 2.0. The size at 2.0 is four
	// times the size at 0.5: 600 × 4 by 150 × 4 = 2400 × 600.
	ASSERT_EQ (frameA.requests.size (), 2u);
	EXPECT_EQ (frameA.requests.back (), ViewRect (0, 0, 2400, 600));
	EXPECT_EQ (frameB.requests.back (), ViewRect (0, 0, 2400, 600));

	controller->setParamNormalized (kParamZoom, 1.0);
	EXPECT_EQ (frameA.requests.size (), 2u) << "the same value: no update, nothing rescaled";
	// Both editors are detached, so the controller no longer lists them when the fixture tears
	// down.
	a->removed ();
	b->removed ();
}

TEST_F (ControllerEditors, EachValueSelectsItsZoomStep)
{
	auto editor = open (frameA);
	struct Case
	{
		double value, factor;
	};
	// The step is the entry that holds the value among seven equal shares, with 1.0 in the last:
	// 0.5 × 7 = 3.5 gives step 3 (1.25); 0.14 × 7 = 0.98 gives step 0 (0.5); a value just below
	// 6/7 gives step 5 (1.75). Each case moves the zoom away from the previous one, so every case
	// is a real change.
	for (const Case c : {Case {0.5, 1.25}, Case {0.99, 2.0}, Case {0.14, 0.5}, Case {1.0 / 7.0, 0.75},
	                     Case {6.0 / 7.0 - 1e-9, 1.75}, Case {6.0 / 7.0, 2.0}, Case {0.0, 0.5}})
	{
		SCOPED_TRACE (c.value);
		controller->setParamNormalized (kParamZoom, c.value);
		EXPECT_EQ (editor->getZoomFactor (), c.factor);
	}
	editor->removed ();
}

TEST_F (ControllerEditors, OnlyOpenEditorsAreRescaled)
{
	// Even with no editor open, the Zoom change reaches the controller's update once.
	controller->setParamNormalized (kParamZoom, 1.0);
	EXPECT_EQ (controller->updates, 1) << "no editor: the update rescales nothing";

	// closed is created but never attached; a is attached and then removed, so only b is still
	// listed when the zoom changes.
	auto closed = create ();
	auto a = open (frameA);
	auto b = open (frameB);
	a->removed ();
	EXPECT_EQ (controller->openEditors (), (std::vector<EditorView*> {b}));
	controller->setParamNormalized (kParamZoom, 0.5);
	EXPECT_EQ (b->getZoomFactor (), 1.25);
	// a kept the 0.5 it opened with, because it had already been removed when the zoom changed.
	EXPECT_EQ (a->getZoomFactor (), 0.5);
	EXPECT_EQ (closed->getZoomFactor (), 0.5) << "created but never attached";
	// No resize request reaches frameA, because its editor was detached before the change.
	EXPECT_TRUE (frameA.requests.empty ());
	b->removed ();
}

TEST_F (ControllerEditors, ViewsOfOtherKindsAreSkipped)
{
	// A plain EditorView, attached through attachedToParent, is listed among the open editors, but
	// it has no zoom, so the rescale has to pass over it.
	auto plain = owned (new EditorView (controller));
	plain->attachedToParent ();
	auto editor = open (frameA);
	EXPECT_EQ (controller->openEditors ().size (), 2u);
	controller->setParamNormalized (kParamZoom, 1.0);
	EXPECT_EQ (editor->getZoomFactor (), 2.0);
	// The plain view is detached through removedFromParent, since it is not a VST3Editor.
	plain->removedFromParent ();
	editor->removed ();
}

TEST_F (ControllerEditors, AStateWithAnotherZoomRescalesTheOpenEditorsBeforeItReturns)
{
	auto a = open (frameA);
	auto b = open (frameB);
	// 76 zero bytes: a bypass word of 0 at offsets 0 to 3, then nine 8-byte values, with Zoom
	// first at offset 4.
	hostkit::Bytes record (76, 0);
	// 4/6 × 7 ≈ 4.67 selects step 4, a factor of 1.5; the other eight values are set to 0.5 at
	// offsets 12 to 68.
	const double zoom = 4.0 / 6.0, gain = 0.5;
	std::memcpy (&record[4], &zoom, 8); // the host's byte order is the record's on x86
	for (int i = 1; i < 9; ++i)
		std::memcpy (&record[4 + 8 * i], &gain, 8);
	EXPECT_EQ (controller->setComponentState (hostkit::streamOf (record)), kResultOk);
	EXPECT_EQ (a->getZoomFactor (), 1.5);
	EXPECT_EQ (b->getZoomFactor (), 1.5);
	EXPECT_EQ (controller->setComponentState (hostkit::streamOf (record)), kResultOk);
	// Only the first record changed the zoom, so each frame saw a single request.
	EXPECT_EQ (frameA.requests.size (), 1u) << "the same record again changes nothing";
	a->removed ();
	b->removed ();
}

TEST (ControllerEditorsWithoutParameters, AnEditorBeforeInitializeOrAfterTerminateBindsNothing)
{
	InjectedWindows windows;
	auto controller = owned (new ProbeController);
	// Round 0 runs before initialize; between the rounds the controller is initialized and
	// terminated, so round 1 runs after terminate.
	for (int round = 0; round < 2; ++round)
	{
		SCOPED_TRACE (round);
		auto view = owned (controller->createView (ViewType::kEditor));
		auto* editor = dynamic_cast<VST3Editor*> (view.get ());
		ASSERT_TRUE (editor);
		EXPECT_TRUE (editor->getFrame ().boundParameters ().empty ());
		EXPECT_EQ (sizeOf (*editor), ViewRect (0, 0, 600, 150));
		ASSERT_EQ (editor->attached (&parentWindow, kPlatformTypeX11EmbedWindowID), kResultOk);
		// A mouse press on an editor with no bound parameter; the test requires only that the
		// press returns and that removed succeeds afterwards.
		windows.client->onMouseDown ({276, 100, mirvant::editor::MouseButton::Left, 0});
		EXPECT_EQ (editor->removed (), kResultOk);
		controller->initialize (nullptr);
		controller->terminate ();
	}
}

} // namespace
} // namespace tamsirel_test
