// How the editor plays: knob drags with and without Shift, double-click,
// the wheel, the switch, the zoom menu, and what each redraws. Every edit
// must reach the host as one begin, performs of whole steps, and one end.
#include "editor/view/controlview.h"
#include "editor/view/editorframe.h"
#include "editor_test_doubles.h"

#include <gtest/gtest.h>

using namespace mirvant::editor;
using namespace mirvant::editor::test;

namespace {

// Id 6 is the magenta knob at 503, 149.
constexpr ParameterId k650 = 6;

// Centres of the controls in points.
constexpr double kKnob650X = 553, kKnob650Y = 199;
// The bypass point sits at y 200 because the menu (114, 254, 60 by 20) covers the switch's lower
// part.
constexpr double kBypassX = 153, kBypassY = 200;
constexpr double kMenuX = 144, kMenuY = 264;

// Events default to no modifiers and the left button.
MouseEvent at (double x, double y, unsigned modifiers = kModifierNone, MouseButton button = MouseButton::Left)
{
	return {x, y, button, modifiers};
}

class PlayedEditor : public ::testing::Test
{
protected:
	void SetUp () override
	{
		layout = committedLayout ();
		ASSERT_TRUE (layout);
		// The frame opens on the fake window. Redraws from opening are cleared so each test sees
		// only its own.
		frame = std::make_unique<EditorFrame> (&*layout, parameters);
		frame->open (window);
		window.invalidated.clear ();
	}

	void setScale (double zoom, double content)
	{
		// This also drops the invalidations that come from rescaling.
		frame->setScale (zoom, content);
		window.invalidated.clear ();
	}

	// A drag on the "650" knob from its centre through `moves` (vertical
	// offsets in device pixels, negative is up) and release.
	void drag650 (std::initializer_list<std::pair<double, unsigned>> moves)
	{
		// The knob's centre is converted to device pixels. The press takes the first move's
		// modifiers so a Shift drag starts with Shift held.
		const double s = frame->drawScale ();
		const double x = kKnob650X * s, y = kKnob650Y * s;
		frame->onMouseDown (at (x, y, moves.size () ? moves.begin ()->second : 0));
		for (const auto& [offset, modifiers] : moves)
			frame->onMouseMove (at (x, y + offset, modifiers));
		frame->onMouseUp (at (x, y));
	}

	double value650 () const { return parameters.table.at (k650).value; }

	// Checks the shape of one gesture and answers its performed values.
	std::vector<double> performsOfOneGesture (ParameterId id)
	{
		// Checks that the gesture is one begin, then performs of id, then one end. Each perform
		// must be a whole twentieth and differ from the perform before it.
		std::vector<double> values;
		EXPECT_GE (parameters.edits.size (), 2u);
		if (parameters.edits.size () < 2)
			return values;
		EXPECT_EQ (parameters.edits.front (), begin (id));
		EXPECT_EQ (parameters.edits.back (), end (id));
		for (std::size_t i = 1; i + 1 < parameters.edits.size (); ++i)
		{
			const Edit& edit = parameters.edits[i];
			EXPECT_EQ (edit.kind, 'p') << "only performs between begin and end";
			EXPECT_EQ (edit.id, id);
			EXPECT_EQ (edit.value * 20.0, std::round (edit.value * 20.0)) << "a whole step";
			if (!values.empty ())
			{
				EXPECT_NE (edit.value, values.back ()) << "a perform only when the step changes";
			}
			values.push_back (edit.value);
		}
		return values;
	}

	std::optional<ViewSpec> layout;
	TableParameters parameters;
	FakeWindow window;
	std::unique_ptr<EditorFrame> frame;
};

TEST_F (PlayedEditor, DraggingUpRaisesTheKnobStepByStep)
{
	// 200 pixels sweep 20 steps: 10 pixels a step.
	drag650 ({{-2, 0}, {-5, 0}, {-12, 0}, {-19, 0}, {-30, 0}});
	EXPECT_EQ (performsOfOneGesture (k650), (std::vector<double> {11 / 20.0, 12 / 20.0, 13 / 20.0}));
	EXPECT_DOUBLE_EQ (value650 (), 13 / 20.0);
	EXPECT_FALSE (window.capture) << "released at the end of the drag";
}

TEST_F (PlayedEditor, DraggingDownLowersAndTheEndsHold)
{
	// 30 pixels down from step 10 reach step 7. Pulls far past either end give 1.0 or 0.0 once and
	// no further performs.
	drag650 ({{30, 0}});
	EXPECT_EQ (performsOfOneGesture (k650), (std::vector<double> {7 / 20.0}));

	parameters.edits.clear ();
	drag650 ({{-1000, 0}, {-2000, 0}});
	EXPECT_EQ (performsOfOneGesture (k650), (std::vector<double> {1.0}));

	parameters.edits.clear ();
	drag650 ({{5000, 0}});
	EXPECT_EQ (performsOfOneGesture (k650), (std::vector<double> {0.0}));
}

TEST_F (PlayedEditor, AClickWithoutMovingSendsBeginAndEndOnly)
{
	drag650 ({});
	EXPECT_EQ (parameters.edits, (std::vector<Edit> {begin (k650), end (k650)}));
	// Since the step does not change, nothing is redrawn.
	EXPECT_TRUE (window.invalidated.empty ());
}

TEST_F (PlayedEditor, TheSweepIsAFixedScreenDistanceWhateverTheZoom)
{
	struct Case
	{
		double zoom, content, offset, expected;
	};
	// The expectations make the sweep depend on the content scale only. At content 1, 50 pixels
	// are 5 steps at zoom 0.5 or 2. At content 2, the same 5 steps need 100 pixels.
	for (const Case c : {Case {0.5, 1.0, -50, 15}, Case {2.0, 1.0, -50, 15}, Case {1.0, 2.0, -100, 15},
	                     Case {0.5, 2.0, -100, 15}})
	{
		// zoom * 10 + content labels the cases 6, 21, 12 and 7.
		SCOPED_TRACE (c.zoom * 10 + c.content);
		// Each case resets both the table and the frame to step 10.
		parameters.table[k650].value = 0.5;
		frame->parameterChanged (k650, 0.5);
		parameters.edits.clear ();
		setScale (c.zoom, c.content);
		drag650 ({{c.offset, 0}});
		EXPECT_DOUBLE_EQ (value650 (), c.expected / 20.0);
	}
}

TEST_F (PlayedEditor, ShiftMakesTheDragFinerByTheKnobsZoomFactor)
{
	// With Shift, a step takes 15 pixels instead of 10.
	drag650 ({{-30, kModifierShift}});
	EXPECT_DOUBLE_EQ (value650 (), 12 / 20.0) << "30 pixels are 2 steps with Shift, 3 without";
	// The values are not needed here, but the gesture's shape is still checked.
	performsOfOneGesture (k650);
}

TEST_F (PlayedEditor, ShiftPressedOrReleasedMidDragDoesNotJump)
{
	// The expected values hold only if a change of Shift starts counting anew from the pointer's
	// position at the change, keeping the value already reached.
	drag650 ({{-30, 0},                // 13
	          {-30, kModifierShift},   // Shift pressed here: no change
	          {-45, kModifierShift},   // 15 pixels fine: one step, 14
	          {-45, 0},                // released: no change
	          {-55, 0}});              // 10 pixels coarse: 15
	EXPECT_EQ (performsOfOneGesture (k650), (std::vector<double> {13 / 20.0, 14 / 20.0, 15 / 20.0}));
}

TEST_F (PlayedEditor, ShiftPressedBetweenStepsKeepsTheFractionOfTheStep)
{
	// 14 coarse pixels are 11.4 (shown as 11); 9 fine pixels more add 0.6: 12.
	drag650 ({{-14, 0}, {-14, kModifierShift}, {-23, kModifierShift}});
	EXPECT_EQ (performsOfOneGesture (k650), (std::vector<double> {11 / 20.0, 12 / 20.0}));
}

TEST_F (PlayedEditor, DoubleClickRestoresTheDefault)
{
	// The knob starts at 0.15, step 3, and the double click returns it to its default, 0.5.
	parameters.table[k650].value = 0.15;
	frame->parameterChanged (k650, 0.15);
	parameters.edits.clear ();
	frame->onDoubleClick (at (kKnob650X, kKnob650Y));
	EXPECT_EQ (parameters.edits, (std::vector<Edit> {begin (k650), perform (k650, 0.5), end (k650)}));

	// When the second click already began a drag, the default is set inside that gesture.
	parameters.table[k650].value = 0.9;
	frame->parameterChanged (k650, 0.9);
	parameters.edits.clear ();
	frame->onMouseDown (at (kKnob650X, kKnob650Y));
	// The double click comes inside the gesture the press began. The default is performed there,
	// and the 10-pixel move then adds a step from it, all between a single begin and end.
	frame->onDoubleClick (at (kKnob650X, kKnob650Y));
	frame->onMouseMove (at (kKnob650X, kKnob650Y - 10));
	frame->onMouseUp (at (kKnob650X, kKnob650Y - 10));
	EXPECT_EQ (parameters.edits,
	           (std::vector<Edit> {begin (k650), perform (k650, 0.5), perform (k650, 11 / 20.0), end (k650)}));

	// At the default already: a gesture with nothing to perform.
	parameters.table[k650].value = 0.5;
	frame->parameterChanged (k650, 0.5);
	parameters.edits.clear ();
	frame->onDoubleClick (at (kKnob650X, kKnob650Y));
	EXPECT_EQ (parameters.edits, (std::vector<Edit> {begin (k650), end (k650)}));
}

TEST_F (PlayedEditor, TheWheelMovesByItsIncrementOfTheRange)
{
	// One notch is 0.1 of the range, which is 2 of 20 steps. Three notches down from 12 then give
	// 6.
	frame->onMouseWheel (at (kKnob650X, kKnob650Y, 0, MouseButton::None), 1.0);
	EXPECT_EQ (parameters.edits, (std::vector<Edit> {begin (k650), perform (k650, 12 / 20.0), end (k650)}))
	    << "0.1 of 20 steps is two";
	parameters.edits.clear ();
	frame->onMouseWheel (at (kKnob650X, kKnob650Y, 0, MouseButton::None), -3.0);
	EXPECT_EQ (parameters.edits, (std::vector<Edit> {begin (k650), perform (k650, 6 / 20.0), end (k650)}));

	// At the end of the range nothing is sent.
	parameters.table[k650].value = 1.0;
	frame->parameterChanged (k650, 1.0);
	parameters.edits.clear ();
	// At the top of the range, not even a begin and end are sent.
	frame->onMouseWheel (at (kKnob650X, kKnob650Y, 0, MouseButton::None), 1.0);
	EXPECT_TRUE (parameters.edits.empty ());

	// Turns too small to make a step add up until they make one: a fifth of a
	// notch is 0.4 of a step.
	parameters.table[k650].value = 0.5;
	frame->parameterChanged (k650, 0.5);
	parameters.edits.clear ();
	std::vector<std::size_t> editsAfterTurn;
	// Each 0.2 turn is 0.4 of a step. The expected counts match turns summed until they round to a
	// step and then summed afresh: 0.4 and 0.8 make 11, then 0.4 and 0.8 make 12, then -0.4 and
	// -0.8 make 11.
	for (double turn : {0.2, 0.2, 0.2, 0.2, -0.2, -0.2})
	{
		frame->onMouseWheel (at (kKnob650X, kKnob650Y, 0, MouseButton::None), turn);
		editsAfterTurn.push_back (parameters.edits.size ());
	}
	EXPECT_EQ (editsAfterTurn, (std::vector<std::size_t> {0, 3, 3, 6, 6, 9}));
	EXPECT_EQ (parameters.edits, (std::vector<Edit> {begin (k650), perform (k650, 11 / 20.0), end (k650),
	                                                 begin (k650), perform (k650, 12 / 20.0), end (k650),
	                                                 begin (k650), perform (k650, 11 / 20.0), end (k650)}));
	parameters.edits.clear ();

	// "Ysel Freq" has 6 steps: 0.6 of a step rounds to one, notch after notch.
	frame->onMouseWheel (at (961, 100, 0, MouseButton::None), 1.0);
	frame->onMouseWheel (at (961, 100, 0, MouseButton::None), 1.0);
	EXPECT_EQ (parameters.edits, (std::vector<Edit> {begin (3), perform (3, 1 / 6.0), end (3), begin (3),
	                                                 perform (3, 2 / 6.0), end (3)}));
}

TEST_F (PlayedEditor, AClickTogglesTheSwitch)
{
	// Each press toggles the switch, so the second toggle comes with the second press, not with a
	// release.
	frame->onMouseDown (at (kBypassX, kBypassY));
	frame->onMouseUp (at (kBypassX, kBypassY));
	frame->onMouseDown (at (kBypassX, kBypassY));
	EXPECT_EQ (parameters.edits,
	           (std::vector<Edit> {begin (0), perform (0, 1.0), end (0), begin (0), perform (0, 0.0), end (0)}));

	// A double click whose second press comes only as the double click: two toggles.
	parameters.edits.clear ();
	// A double click stands for the second press and toggles once more.
	frame->onMouseDown (at (kBypassX, kBypassY));
	frame->onMouseUp (at (kBypassX, kBypassY));
	frame->onDoubleClick (at (kBypassX, kBypassY));
	frame->onMouseUp (at (kBypassX, kBypassY));
	EXPECT_EQ (parameters.edits,
	           (std::vector<Edit> {begin (0), perform (0, 1.0), end (0), begin (0), perform (0, 0.0), end (0)}));
}

TEST_F (PlayedEditor, TheMenuListsTheZoomStepsAndSetsTheChosenOne)
{
	// At scale 2 the menu's 114, 254, 60 by 20 points become the anchor 228, 508, 120 by 40.
	setScale (2.0, 1.0);
	frame->onMouseDown (at (kMenuX * 2, kMenuY * 2));
	ASSERT_TRUE (window.popup);
	EXPECT_EQ (window.popup->entries,
	           (std::vector<std::string> {"50%", "75%", "100%", "125%", "150%", "175%", "200%"}));
	EXPECT_EQ (window.popup->marked, -1) << "the description gives the zoom menu no check mark";
	EXPECT_EQ (window.popup->anchor, (PixelRect {228, 508, 120, 40}));
	EXPECT_TRUE (parameters.edits.empty ()) << "nothing until a choice";

	// Entry 6 of six steps is 6/6 = 1.0.
	window.choose (6);
	EXPECT_EQ (parameters.edits, (std::vector<Edit> {begin (1), perform (1, 1.0), end (1)}));

	parameters.edits.clear ();
	frame->onMouseDown (at (kMenuX * 2, kMenuY * 2));
	ASSERT_TRUE (window.popup);
	EXPECT_EQ (window.popup->marked, -1);
	window.choose (6);
	EXPECT_TRUE (parameters.edits.empty ()) << "the entry it shows already";

	frame->onMouseDown (at (kMenuX * 2, kMenuY * 2));
	window.choose (2);
	EXPECT_EQ (parameters.edits, (std::vector<Edit> {begin (1), perform (1, 2 / 6.0), end (1)}));
}

// The zoom menu's "menu-check-style", from the description's text to the
// popup list the window is asked for: the entry of the current value is
// marked, and follows a choice, unless the description says "false".
TEST (EditorMenuMark, FollowsTheDescriptionsCheckStyle)
{
	const std::string shipped = committedDescription ();
	// The attribute, with its trailing comma, must appear in exactly this form in the committed
	// text.
	const std::string attribute = R"("menu-check-style": "false",)";
	const std::size_t place = shipped.find (attribute);
	ASSERT_NE (place, std::string::npos);
	const auto withAttribute = [&] (const std::string& replacement) {
		// Copying the shipped text before replace leaves the shipped text unchanged for the other
		// cases.
		return std::string (shipped).replace (place, attribute.size (), replacement);
	};
	// Only an explicit "false" turns the mark off. A missing or unreadable value marks.
	const struct
	{
		const char* what;
		std::string description;
		bool marks;
	} cases[] = {
		{"shipped: false", shipped, false},
		{"true", withAttribute (R"("menu-check-style": "true",)"), true},
		{"absent", withAttribute (""), true},
		{"unreadable", withAttribute (R"("menu-check-style": "yes",)"), true},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE (c.what);
		auto layout = layoutOf (c.description);
		ASSERT_TRUE (layout);
		TableParameters parameters;
		// The value is set before the frame is built, so the first popup marks entry 4.
		parameters.table[1].value = 4 / 6.0; // "150%"
		FakeWindow window;
		EditorFrame frame (&*layout, parameters);
		frame.open (window);

		frame.onMouseDown (at (kMenuX, kMenuY));
		ASSERT_TRUE (window.popup);
		// After choosing entry 1, the next popup marks entry 1, because the edit updated the
		// table.
		EXPECT_EQ (window.popup->marked, c.marks ? 4 : -1);
		window.choose (1);
		frame.onMouseDown (at (kMenuX, kMenuY));
		ASSERT_TRUE (window.popup);
		EXPECT_EQ (window.popup->marked, c.marks ? 1 : -1);
		// Each frame is closed before its window and parameters go out of scope.
		frame.close ();
	}
}

TEST_F (PlayedEditor, AnAnswerFromAPopupThatNoLongerCountsIsIgnored)
{
	frame->onMouseDown (at (kMenuX, kMenuY));
	ASSERT_TRUE (window.popup);
	auto first = window.popup->chosen;
	// The second press opens a new popup, so the first popup's callback must then change nothing.
	frame->onMouseDown (at (kMenuX, kMenuY)); // replaces the first
	first (3);
	EXPECT_TRUE (parameters.edits.empty ());

	auto second = window.popup->chosen;
	// 9 and -1 both lie outside the seven entries.
	second (9);
	second (-1);
	EXPECT_TRUE (parameters.edits.empty ()) << "no such entry";

	frame->close ();
	EXPECT_FALSE (window.popup) << "closing the editor closes its popup";
	// The copied callbacks outlive both close and the frame itself, and calling them then must
	// still change nothing.
	second (4);
	frame.reset ();
	second (5);
	EXPECT_TRUE (parameters.edits.empty ());
}

TEST_F (PlayedEditor, TheTopmostViewTakesTheClick)
{
	// The menu lies over the lower part of the switch.
	ControlView* menu = frame->controlAt (kMenuX, kMenuY);
	ASSERT_TRUE (menu);
	EXPECT_EQ (menu->parameterId (), 1);
	ControlView* bypass = frame->controlAt (kBypassX, kBypassY);
	ASSERT_TRUE (bypass);
	EXPECT_EQ (bypass->parameterId (), 0);
	// Just inside and just outside the "650" knob (503, 149, 100 x 100), at zoom 0.5.
	setScale (0.5, 1.0);
	EXPECT_TRUE (frame->controlAt (251.5, 74.5));
	EXPECT_TRUE (frame->controlAt (301.4, 124.4));
	EXPECT_FALSE (frame->controlAt (301.5, 100));
	EXPECT_FALSE (frame->controlAt (251.4, 100));

	// Neither a click on the background nor a right click makes an edit.
	frame->onMouseDown (at (20, 20)); // the background
	frame->onMouseDown (at (kKnob650X / 2, kKnob650Y / 2, 0, MouseButton::Right));
	EXPECT_TRUE (parameters.edits.empty ());
}

TEST_F (PlayedEditor, AChangeRedrawsOnlyItsControl)
{
	for (double zoom : {0.5, 1.0, 2.0})
	{
		SCOPED_TRACE (zoom);
		setScale (zoom, 1.0);
		frame->parameterChanged (k650, 0.8);
		// The edges are rounded as px rounds them. At zoom 0.5 this gives {252, 75, 50, 50}.
		const int x0 = static_cast<int> (std::floor (503 * zoom + 0.5)), y0 = static_cast<int> (std::floor (149 * zoom + 0.5));
		const int x1 = static_cast<int> (std::floor (603 * zoom + 0.5)), y1 = static_cast<int> (std::floor (249 * zoom + 0.5));
		EXPECT_EQ (window.invalidated, (std::vector<PixelRect> {{x0, y0, x1 - x0, y1 - y0}}));
		window.invalidated.clear ();
		// 0.8 and 0.78 select the same entry of twenty steps.
		frame->parameterChanged (k650, 0.78);
		EXPECT_TRUE (window.invalidated.empty ()) << "the same entry: nothing to redraw";
		// The knob returns to 0.5 and the redraw is dropped, so each zoom starts alike.
		frame->parameterChanged (k650, 0.5);
		window.invalidated.clear ();
	}
	setScale (1.0, 1.0);
	// Id 42 has no control, so nothing is redrawn.
	frame->parameterChanged (42, 1.0);
	EXPECT_TRUE (window.invalidated.empty ());
	frame->parameterChanged (0, 1.0);
	// The switch at 1.0 redraws only its own square.
	EXPECT_EQ (window.invalidated, (std::vector<PixelRect> {{103, 170, 100, 100}}));
}

TEST_F (PlayedEditor, ADragRedrawsOnlyTheKnobAndOnlyWhenItsStepChanges)
{
	// The moves reach 10.3, 10.4, 10.8 and 11.5. Only the changes to 11 and to 12 redraw the knob.
	drag650 ({{-3, 0}, {-4, 0}, {-8, 0}, {-15, 0}});
	const PixelRect knob {503, 149, 100, 100};
	EXPECT_EQ (window.invalidated, (std::vector<PixelRect> {knob, knob}));
}

TEST_F (PlayedEditor, RescalingResizesTheWindowAndRedrawsItAll)
{
	frame->setScale (2.0, 1.0);
	ASSERT_FALSE (window.sizes.empty ());
	// Scale 2 gives 2400 by 600, and the whole window is asked to redraw.
	EXPECT_EQ (window.sizes.back (), (PixelRect {0, 0, 2400, 600}));
	EXPECT_EQ (window.invalidated.back (), (PixelRect {0, 0, 2400, 600}));
	window.sizes.clear ();
	frame->setScale (2.0, 1.0);
	// The same scale again, a zero scale and a NaN scale are all expected to leave the size alone.
	frame->setScale (0.0, 1.0);
	frame->setScale (std::nan (""), 1.0);
	EXPECT_TRUE (window.sizes.empty ()) << "unchanged or unusable";
	// 1×2 gives the same 2400 by 600 as 2×1, and 0.75 gives 900 by 225.
	frame->setScale (1.0, 2.0);
	EXPECT_EQ (window.sizes.back (), (PixelRect {0, 0, 2400, 600}));
	frame->setScale (0.75, 1.0);
	EXPECT_EQ (window.sizes.back (), (PixelRect {0, 0, 900, 225}));
}

TEST_F (PlayedEditor, ClosingMidDragEndsTheGesture)
{
	frame->onMouseDown (at (kKnob650X, kKnob650Y));
	// 20 pixels up from step 10 is step 12.
	frame->onMouseMove (at (kKnob650X, kKnob650Y - 20));
	EXPECT_TRUE (window.capture);
	// Closing must send the end and release the mouse. The later release then adds nothing.
	frame->close ();
	EXPECT_EQ (parameters.edits, (std::vector<Edit> {begin (k650), perform (k650, 12 / 20.0), end (k650)}));
	EXPECT_FALSE (window.capture);
	frame->onMouseUp (at (kKnob650X, kKnob650Y - 20));
	EXPECT_EQ (parameters.edits.size (), 3u);
}

TEST_F (PlayedEditor, AChangeFromElsewhereDuringADragKeepsTheGestureWhole)
{
	frame->onMouseDown (at (kKnob650X, kKnob650Y));
	// Even a change from elsewhere to 0 in mid-drag must leave one begin and one end around the
	// gesture.
	frame->parameterChanged (k650, 0.0); // automation
	frame->onMouseMove (at (kKnob650X, kKnob650Y - 10));
	frame->onMouseUp (at (kKnob650X, kKnob650Y - 10));
	EXPECT_EQ (parameters.edits.front (), begin (k650));
	EXPECT_EQ (parameters.edits.back (), end (k650));
	EXPECT_EQ (std::count (parameters.edits.begin (), parameters.edits.end (), begin (k650)), 1);
}

} // namespace
