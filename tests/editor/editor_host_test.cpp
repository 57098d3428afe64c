// The Tamsirel editor opened by a host of the tests' own on a private Xvfb:
// its pixels at every zoom against the bitmaps, the user's gestures through
// XTest reaching the host as edits, and its opening and closing.
#include "editorsession.h"
#include "framecheck.h"
#include "testmain.h"

#include "editor/platform/linux/x11window.h"
#include "editor/platform/platformfactory.h"
#include "editor/vst3/vst3editor.h"
#include "tamsirelids.h"

#include <X11/keysym.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace edtest {
namespace {

using namespace Steinberg;
using mirvant::editor::PixelRect;

// The bitmaps to compare against, and the folder where screenshots are saved for people to look
// at.
const std::string kResources = TAMSIREL_RESOURCE_DIR;
const std::string kOutput = TAMSIREL_TEST_OUTPUT_DIR;

// The table's IDs are the plug-in's.
static_assert (kControls[0].id == mirvant::kParamSub && kControls[3].id == mirvant::kParam650 &&
               kControls[6].id == mirvant::kParamYselFreq && kControls[7].id == mirvant::kParamInputAtten &&
               kControls[8].id == mirvant::kParamBypass);

// Converts a control's place in the editor's own coordinates into a device-pixel rectangle at the
// given scale.
PixelRect pixelPlaceOf (const ControlPlace& c, double scale)
{
	const Place p = edtest::placeOf (c, scale);
	return {p.x, p.y, p.width, p.height};
}

// The zoom menu's box in device pixels of the editor.
PixelRect menuPixels (double scale)
{
	// The width and height are differences of independently rounded edges. This way the box's
	// right and bottom edges fall on the same pixels as the menu's own edges, instead of on a
	// separately rounded size.
	return {pixelOf (kMenuX, scale), pixelOf (kMenuY, scale), pixelOf (kMenuX + kMenuWidth, scale) - pixelOf (kMenuX, scale),
	        pixelOf (kMenuY + kMenuHeight, scale) - pixelOf (kMenuY, scale)};
}

// Clicks the zoom menu of the editor at (x, y) of the screen, drawn at
// `scale`, and waits for its list to open.
bool openZoomList (EditorSession& session, int x, int y, double scale)
{
	// The list opens as one extra top-level window, so its arrival is seen as the root window
	// gaining one child. The function returns false if that does not happen within the wait passed
	// to runUntil.
	const PixelRect menu = menuPixels (scale);
	const std::size_t windows = session.host.children (session.host.rootWindow ()).size ();
	session.host.moveTo (x + menu.x + menu.width / 2, y + menu.y + menu.height / 2);
	session.host.click (1, 450);
	return session.frame.runUntil (
	    [&] { return session.host.children (session.host.rootWindow ()).size () == windows + 1; }, 3000);
}

void expectFrames (EditorSession& session, const OpenEditor& editor, double scale,
                   const std::map<std::uint32_t, int>& indexes, const std::string& what)
{
	// Grabs the editor and settles again between tries, until the frames match or expectFramesSoon
	// gives up.
	expectFramesSoon ([&] { return session.grab (editor); }, [&] { session.settle (50); }, scale, indexes, kResources,
	                  what);
}

void setIndexes (EditorSession& session, const std::map<std::uint32_t, int>& indexes)
{
	// The normalized value is index divided by steps; for example, index 19 of 20 steps gives
	// 0.95. Each map must hold every ID in kControls, because std::map::at throws for a missing
	// one.
	for (const auto& c : kControls)
		session.controller->setParamNormalized (c.id, static_cast<double> (indexes.at (c.id)) / c.steps);
}

// One zoom step and one content scale. The editor is drawn at their product, so 0.5 × 2.0 draws at
// 1.0, the same pixel size as 100 % zoom.
struct ScaleCase
{
	double zoom;
	double contentScale;
	const char* screenshot;
};

class EditorPixels : public ::testing::TestWithParam<ScaleCase>
{
};

TEST_P (EditorPixels, EveryControlShowsTheFrameOfItsValue)
{
	const ScaleCase scaleCase = GetParam ();
	const double scale = scaleCase.zoom * scaleCase.contentScale;
	EditorSession session;
	OpenEditor editor = session.open (0, 0, scaleCase.zoom, scaleCase.contentScale);
	ASSERT_TRUE (editor.view);
	// The template is 1200 by 300, so at 50 % the editor is 600 by 150 pixels.
	EXPECT_EQ (editor.width, pixelOf (1200, scale));
	EXPECT_EQ (editor.height, pixelOf (300, scale));
	session.settle (300);

	expectFrames (session, editor, scale, defaultIndexes (), "defaults");
	const Capture defaults = session.grab (editor);
	defaults.savePng (kOutput + "/" + scaleCase.screenshot);

	// The menu shows "50%" in bold Liberation Sans ("Arial"), white and centred.
	const PixelRect menu = menuPixels (scale);
	// Left starts past the right edge and right starts before the left one. If no white pixel is
	// found, the ASSERT on white stops the test before these values are used.
	int left = menu.right (), right = menu.x - 1, white = 0;
	for (int y = menu.y; y < menu.bottom (); ++y)
		for (int x = menu.x; x < menu.right (); ++x)
		{
			const Rgb& p = defaults.at (x, y);
			if (p.r > 200 && p.g > 200 && p.b > 200)
			{
				left = std::min (left, x);
				right = std::max (right, x);
				++white;
			}
		}
	// Cairo measures "50%" at the editor's font size on a throwaway 1 by 1 surface. Only the
	// extents are needed, and nothing is drawn.
	cairo_surface_t* scratch = cairo_image_surface_create (CAIRO_FORMAT_ARGB32, 1, 1);
	cairo_t* cr = cairo_create (scratch);
	cairo_select_font_face (cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
	cairo_set_font_size (cr, 20 * scale);
	cairo_text_extents_t ink {};
	cairo_text_extents (cr, "50%", &ink);
	cairo_destroy (cr);
	cairo_surface_destroy (scratch);
	// The text is centred by its advance, so the first lit column is that start plus the
	// horizontal bearing. The 1.5-pixel tolerance allows for antialiased edges that are not bright
	// enough to count as white.
	const double inkLeft = menu.x + (menu.width - ink.x_advance) / 2 + ink.x_bearing;
	ASSERT_GT (white, 0);
	EXPECT_NEAR (left, inkLeft, 1.5);
	// Right is the last white column, inclusive, so adding one turns it into the ink's right edge.
	EXPECT_NEAR (right + 1, inkLeft + ink.width, 1.5);

	// Two sets of knob positions that put controls at their ends and in between, and bypass on and
	// then off. Each set must show the matching frame of every control.
	const std::map<std::uint32_t, int> others[] = {
	    {{mirvant::kParamSub, 0}, {mirvant::kParam40, 20}, {mirvant::kParam160, 1}, {mirvant::kParam650, 19},
	     {mirvant::kParam2k5, 5}, {mirvant::kParamYsel, 15}, {mirvant::kParamYselFreq, 6},
	     {mirvant::kParamInputAtten, 0}, {mirvant::kParamBypass, 1}},
	    {{mirvant::kParamSub, 20}, {mirvant::kParam40, 3}, {mirvant::kParam160, 17}, {mirvant::kParam650, 10},
	     {mirvant::kParam2k5, 13}, {mirvant::kParamYsel, 7}, {mirvant::kParamYselFreq, 3},
	     {mirvant::kParamInputAtten, 11}, {mirvant::kParamBypass, 0}},
	};
	int n = 0;
	for (const auto& indexes : others)
	{
		setIndexes (session, indexes);
		session.settle ();
		expectFrames (session, editor, scale, indexes, "table row " + std::to_string (n++));
	}
	session.close (editor);
}

INSTANTIATE_TEST_SUITE_P (Zooms, EditorPixels,
                          ::testing::Values (ScaleCase {0.5, 1.0, "editor_50.png"}, ScaleCase {1.0, 1.0, "editor_100.png"},
                                             ScaleCase {2.0, 1.0, "editor_200.png"},
                                             ScaleCase {0.5, 2.0, "editor_50_content_scale_2.png"}),
                          [] (const ::testing::TestParamInfo<ScaleCase>& test) {
	                          // The test name comes from the screenshot name: "editor_" (7
	                          // characters) and the extension are removed, then underscores become
	                          // 'x'. For example, "editor_50_content_scale_2.png" becomes
	                          // "50xcontentxscalex2", and "editor_200.png" becomes "200".
	                          const std::string name = test.param.screenshot; // editor_<zoom>[_content...].png
	                          std::string id = name.substr (7, name.find ('.') - 7);
	                          std::replace (id.begin (), id.end (), '_', 'x');
	                          return id;
                          });

// The user's hand on an editor opened at 50 %, at the screen's top left.
class EditorGestures : public ::testing::Test
{
protected:
	void SetUp () override
	{
		// The editor opens at 50 % with its top left at (kX, kY). The pointer is moved near the
		// top edge, away from every control, and the edits recorded while opening are cleared, so
		// each test starts from an empty record.
		editor = session.open (kX, kY);
		ASSERT_TRUE (editor.view);
		session.settle (200);
		session.host.moveTo (kX + 300, kY + 5);
		session.settle ();
		session.recorder.edits.clear ();
	}
	void TearDown () override { session.close (editor); }

	// The centre of a control on the screen.
	std::pair<int, int> centre (const ControlPlace& c, double dy = 0.5) const
	{
		// The vertical point is chosen by dy as a fraction of the height: 0.5 is the centre, and
		// the bypass test uses 0.3.
		const PixelRect place = pixelPlaceOf (c, 0.5);
		return {kX + place.x + place.width / 2, kY + place.y + static_cast<int> (place.height * dy)};
	}
	const ControlPlace& control (Vst::ParamID id) const
	{
		// The id must be in kControls, because the result of the search is dereferenced without a
		// check.
		return *std::find_if (std::begin (kControls), std::end (kControls), [&] (const ControlPlace& c) { return c.id == id; });
	}
	std::vector<Edit> editsOf (Vst::ParamID id) const
	{
		std::vector<Edit> found;
		for (const auto& e : session.recorder.edits)
			if (e.id == id)
				found.push_back (e);
		return found;
	}
	// A vertical drag upwards by `pixels` in steps of 5, optionally with Shift.
	void dragUp (Vst::ParamID id, int pixels, bool shift)
	{
		// Shift is pressed before the button and released after it, so it is held during the whole
		// drag. A drag of 50 pixels takes ten moves, from y − 5 to y − 50.
		const auto [x, y] = centre (control (id));
		session.host.moveTo (x, y);
		if (shift)
			session.host.keyDown (XK_Shift_L);
		session.host.buttonDown (1, 450);
		for (int moved = 5; moved <= pixels; moved += 5)
			session.host.moveTo (x, y - moved);
		session.host.buttonUp (1);
		if (shift)
			session.host.keyUp (XK_Shift_L);
		session.settle (200);
	}
	// One whole gesture: one begin first, one end last, performs of whole steps between.
	void expectOneGesture (Vst::ParamID id, int steps)
	{
		// Only edits of this id are checked; the last expectation then requires that no other id
		// was recorded. A perform at 0.55 with 20 steps gives index 11 and passes; 0.5525 would
		// fail.
		const auto edits = editsOf (id);
		ASSERT_GE (edits.size (), 3u);
		EXPECT_EQ (edits.front ().kind, Edit::Begin);
		EXPECT_EQ (edits.back ().kind, Edit::End);
		for (std::size_t i = 1; i + 1 < edits.size (); ++i)
		{
			EXPECT_EQ (edits[i].kind, Edit::Perform);
			const double index = edits[i].value * steps;
			EXPECT_NEAR (index, std::round (index), 1e-9) << "a whole step";
		}
		EXPECT_EQ (session.recorder.edits.size (), edits.size ()) << "no other parameter was edited";
	}

	static constexpr int kX = 10;
	static constexpr int kY = 10;
	EditorSession session;
	OpenEditor editor;
};

TEST_F (EditorGestures, DragOnTheKnobSendsOneGestureOfWholeSteps)
{
	dragUp (mirvant::kParam650, 50, false);
	expectOneGesture (mirvant::kParam650, 20);
	const double normal = session.controller->getParamNormalized (mirvant::kParam650);
	EXPECT_GT (normal, 0.5);
	// The last perform, just before the End, must carry exactly the value the controller ends
	// with.
	EXPECT_EQ (editsOf (mirvant::kParam650).rbegin ()[1].value, normal);

	// The same distance with Shift moves less.
	session.controller->setParamNormalized (mirvant::kParam650, 0.5);
	session.recorder.edits.clear ();
	dragUp (mirvant::kParam650, 50, true);
	expectOneGesture (mirvant::kParam650, 20);
	const double fine = session.controller->getParamNormalized (mirvant::kParam650);
	EXPECT_GT (fine, 0.5);
	EXPECT_LT (fine, normal);
}

TEST_F (EditorGestures, ShiftPressedOrReleasedMidDragDoesNotJump)
{
	const auto [x, y] = centre (control (mirvant::kParam650));
	const auto value = [&] { return session.controller->getParamNormalized (mirvant::kParam650); };
	session.host.moveTo (x, y);
	session.host.buttonDown (1, 450);
	session.host.moveTo (x, y - 30);
	session.settle ();
	// After 30 pixels the knob has moved above its default. Each Shift switch below is followed by
	// a one-pixel move, which must leave the value exactly as it was.
	const double before = value ();
	EXPECT_GT (before, 0.5);
	// Each switch of Shift, then a one-pixel move: the knob stays where it was.
	session.host.keyDown (XK_Shift_L);
	session.host.moveTo (x, y - 31);
	session.settle ();
	EXPECT_EQ (value (), before);
	session.host.keyUp (XK_Shift_L);
	session.host.moveTo (x, y - 32);
	session.settle ();
	EXPECT_EQ (value (), before);
	session.host.moveTo (x, y - 62);
	session.host.buttonUp (1);
	session.settle (200);
	// Once Shift is released, a further 30-pixel move must change the value again, and the whole
	// press stays one gesture.
	EXPECT_GT (value (), before);
	expectOneGesture (mirvant::kParam650, 20);
}

TEST_F (EditorGestures, DoubleClickRestoresTheDefault)
{
	session.controller->setParamNormalized (mirvant::kParam650, 0.9);
	const auto [x, y] = centre (control (mirvant::kParam650));
	session.host.moveTo (x, y);
	// The second click follows the first closely enough to count as a double click, which must
	// return the knob from 0.9 to its default of 0.5.
	session.host.click (1, 450);
	session.host.click (1, 60);
	session.settle (200);
	EXPECT_DOUBLE_EQ (session.controller->getParamNormalized (mirvant::kParam650), 0.5);
	const auto edits = editsOf (mirvant::kParam650);
	EXPECT_TRUE (std::any_of (edits.begin (), edits.end (),
	                          [] (const Edit& e) { return e.kind == Edit::Perform && e.value == 0.5; }));
	// The double click may make more than one gesture, but every Begin must have its End.
	EXPECT_EQ (std::count_if (edits.begin (), edits.end (), [] (const Edit& e) { return e.kind == Edit::Begin; }),
	           std::count_if (edits.begin (), edits.end (), [] (const Edit& e) { return e.kind == Edit::End; }));
}

TEST_F (EditorGestures, WheelMovesByItsIncrement)
{
	const auto [x, y] = centre (control (mirvant::kParam650));
	session.host.moveTo (x, y);
	// X11 reports the wheel as buttons: 4 for up and 5 for down. One step up takes 0.5 to 0.6, and
	// two steps down then take it to 0.4.
	session.host.click (4, 450);
	session.settle (200);
	// "wheel-inc-value" 0.1 of the range: two of the twenty steps.
	EXPECT_NEAR (session.controller->getParamNormalized (mirvant::kParam650), 0.6, 1e-12);
	expectOneGesture (mirvant::kParam650, 20);
	session.recorder.edits.clear ();
	session.host.click (5, 450);
	session.host.click (5, 450);
	session.settle (200);
	EXPECT_NEAR (session.controller->getParamNormalized (mirvant::kParam650), 0.4, 1e-12);
}

TEST_F (EditorGestures, ClickTogglesBypass)
{
	const auto [x, y] = centre (control (mirvant::kParamBypass), 0.3);
	session.host.moveTo (x, y);
	session.host.click (1, 450);
	session.settle (200);
	EXPECT_EQ (session.controller->getParamNormalized (mirvant::kParamBypass), 1.0);
	const auto edits = editsOf (mirvant::kParamBypass);
	// One click is exactly one gesture: Begin, the perform at 1.0, and End.
	ASSERT_EQ (edits.size (), 3u);
	EXPECT_EQ (edits[1].value, 1.0);
	session.host.click (1, 500);
	session.settle (200);
	EXPECT_EQ (session.controller->getParamNormalized (mirvant::kParamBypass), 0.0);
	// The switch shows its frame: on and off again.
	expectFrames (session, editor, 0.5, defaultIndexes (), "after two clicks");
}

TEST_F (EditorGestures, ChoosingTwoHundredPercentZoomsEveryOpenEditor)
{
	// A second editor of the same controller opens 400 pixels lower. It is not clicked, but it
	// must follow the zoom chosen in the first.
	OpenEditor second = session.open (kX, kY + 400);
	ASSERT_TRUE (second.view);
	session.settle (200);

	ASSERT_TRUE (openZoomList (session, kX, kY, 0.5)) << "the list did not open";
	session.settle (100);
	const PixelRect menu = menuPixels (0.5);
	// The list opens below the menu, one row (at least 16 pixels) per entry.
	const int row = std::max (16, menu.height);
	// Entry 6 is the seventh entry; the pointer is aimed at the middle of its row, below the menu.
	session.host.moveTo (kX + menu.x + menu.width / 2, kY + menu.bottom () + 6 * row + row / 2);
	session.host.click (1, 100);
	session.settle (300);

	EXPECT_EQ (session.controller->getParamNormalized (mirvant::kParamZoom), 1.0);
	const auto edits = editsOf (mirvant::kParamZoom);
	ASSERT_EQ (edits.size (), 3u);
	EXPECT_EQ (edits[1].value, 1.0);
	// Once the list has closed, the pointer must no longer be grabbed.
	EXPECT_TRUE (session.host.waitUntil ([&] { return session.host.pointerIsFree (); }));
	// Both open editors, in the order they opened, ask for the size of 200 %.
	std::vector<IPlugView*> resized;
	for (const auto& request : session.frame.resizeRequests)
	{
		EXPECT_EQ (request.width, 2400);
		EXPECT_EQ (request.height, 600);
		resized.push_back (request.view);
	}
	EXPECT_EQ (resized, (std::vector<IPlugView*> {editor.view.get (), second.view.get ()}));
	session.close (second);
}

// The zoom menu's list as the user sees it over the whole editor, at 50 %
// and, once the host chose it, at 200 %: the description gives the list no
// check mark, so the gutter left of the entries stays empty, beside the
// current entry too. Both pictures are saved for people to look at.
TEST (EditorZoomMenu, ListsItsEntriesWithoutACheckMark)
{
	EditorSession session;
	constexpr int kX = 10, kY = 10;
	OpenEditor editor = session.open (kX, kY);
	ASSERT_TRUE (editor.view);
	constexpr int kEntries = 7;
	const struct
	{
		double zoomValue; // normalized
		int current;      // the entry of that zoom
		double scale;
		const char* picture;
	} steps[] = {{0.0, 0, 0.5, "editor_zoom_menu_50.png"}, {1.0, 6, 2.0, "editor_zoom_menu_200.png"}};
	for (const auto& step : steps)
	{
		SCOPED_TRACE (step.picture);
		session.controller->setParamNormalized (mirvant::kParamZoom, step.zoomValue);
		session.settle (300);
		const std::size_t windows = session.host.children (session.host.rootWindow ()).size ();
		ASSERT_TRUE (openZoomList (session, kX, kY, step.scale)) << "the list did not open";
		// The list lies below the menu, one row (at least 16 pixels) per
		// entry, and is painted once its grey shows in its last row.
		const PixelRect menu = menuPixels (step.scale);
		const int row = std::max (16, menu.height);
		// Only the height and the left edge of the list are known here. The zero width means only
		// the top, bottom and left edges are used.
		const PixelRect list {menu.x, menu.bottom (), 0, kEntries * row};
		ASSERT_TRUE (session.frame.runUntil (
		    [&] { return session.host.grabScreen (kX + list.x + 1, kY + list.bottom () - 2, 1, 1).at (0, 0).r == 48; },
		    3000));

		const Capture picture = session.host.grabScreen (
		    kX, kY, pixelOf (1200, step.scale), std::max (pixelOf (300, step.scale), list.bottom ()));
		picture.savePng (kOutput + "/" + step.picture);
		const auto bright = [] (const Rgb& p) { return p.r > 200 && p.g > 200 && p.b > 200; };
		int markPixels = 0;
		// The gutter is the first row-width of columns inside the list's one-pixel border. Checked
		// on every row, it must hold no bright pixel.
		for (int y = list.y + 1; y < list.bottom () - 1; ++y)
			for (int x = list.x + 1; x < list.x + row - 1; ++x)
				markPixels += bright (picture.at (x, y));
		EXPECT_EQ (markPixels, 0) << "a mark in the list's gutter";
		// The current entry's text is there, right of the gutter.
		int textPixels = 0;
		// The current entry's row, from the end of the gutter to two row-widths further right,
		// must hold some bright text pixels.
		for (int y = list.y + step.current * row; y < list.y + (step.current + 1) * row; ++y)
			for (int x = list.x + row; x < list.x + 3 * row; ++x)
				textPixels += bright (picture.at (x, y));
		EXPECT_GT (textPixels, 0) << "no text in the current entry's row";

		session.host.keyDown (XK_Escape);
		session.host.keyUp (XK_Escape);
		ASSERT_TRUE (session.frame.runUntil (
		    [&] { return session.host.children (session.host.rootWindow ()).size () == windows; }, 3000))
		    << "Escape did not close the list";
		// Closing the list with Escape must also release the pointer.
		EXPECT_TRUE (session.host.waitUntil ([&] { return session.host.pointerIsFree (); }));
	}
	session.close (editor);
}

TEST (EditorLifetime, WithoutRunLoopAttachFailsCleanly)
{
	EditorSession session;
	// A frame built with false, which the test name describes as a frame without a run loop.
	HostFrame noRunLoop (false);
	IPtr<IPlugView> view = session.createView ();
	const unsigned long parent = session.host.createParent (0, 0, 600, 150);
	view->setFrame (&noRunLoop);
	// Attaching must fail, create no child window, and leave nothing for removed to undo.
	EXPECT_EQ (view->attached (reinterpret_cast<void*> (parent), kPlatformTypeX11EmbedWindowID), kResultFalse);
	EXPECT_TRUE (session.host.children (parent).empty ());
	EXPECT_EQ (view->removed (), kResultFalse);
	view->setFrame (nullptr);
	// Once the frame is taken away, the view holds no reference to it: only the test's own count
	// remains.
	EXPECT_EQ (noRunLoop.referenceCount (), 1u);
	session.host.destroyWindow (parent);
}

TEST (EditorLifetime, MissingDescriptionGivesAnEmptyEditorOfTheTemplateSize)
{
	EditorSession session;
	// A description name that does not exist. The view must still report the template's 1200 by
	// 300 size and attach one empty child window.
	IPtr<IPlugView> view = owned (static_cast<IPlugView*> (new mirvant::editor::VST3Editor (
	    static_cast<Vst::EditController*> (session.controller.get ()), "view", "no_such_editor.uidesc")));
	ViewRect size;
	ASSERT_EQ (view->getSize (&size), kResultOk);
	EXPECT_EQ (size.getWidth (), 1200);
	EXPECT_EQ (size.getHeight (), 300);
	const unsigned long parent = session.host.createParent (0, 0, 1200, 300);
	view->setFrame (&session.frame);
	ASSERT_EQ (view->attached (reinterpret_cast<void*> (parent), kPlatformTypeX11EmbedWindowID), kResultOk);
	session.settle (200);
	EXPECT_EQ (session.host.children (parent).size (), 1u);
	EXPECT_EQ (view->removed (), kResultOk);
	view->setFrame (nullptr);
	session.host.destroyWindow (parent);
}

TEST (EditorLifetime, ParentDestroyedBeforeRemovedDoesNoHarm)
{
	EditorSession session;
	OpenEditor editor = session.open (0, 0);
	ASSERT_TRUE (editor.view);
	session.settle (100);
	session.host.destroyWindow (editor.parent);
	// The parent window is already destroyed, so its ID is cleared in the record before close is
	// called.
	editor.parent = 0;
	// A parameter change after the parent is gone, given time to reach the editor, must not
	// disturb the later close. The close must still remove every event handler and timer.
	session.controller->setParamNormalized (mirvant::kParam650, 0.25);
	session.settle (400);
	session.close (editor);
	EXPECT_EQ (session.frame.eventHandlerCount (), 0u);
	EXPECT_EQ (session.frame.timerCount (), 0u);
}

TEST (EditorLifetime, OpensAndClosesAHundredTimes)
{
	EditorSession session;
	const int descriptors = openDescriptorCount ();
	const int errorsBefore = mirvant::editor::x11ErrorCount ();
	for (int i = 0; i < 100; ++i)
	{
		OpenEditor editor = session.open (0, 0);
		ASSERT_TRUE (editor.view);
		// Every tenth cycle gives the editor longer to settle, so openings are checked both
		// quickly and after settling.
		session.settle (i % 10 == 0 ? 100 : 2);
		// Cycles 5, 30, 55 and 80 open the zoom list before closing.
		if (i % 25 == 5)
		{
			// The zoom menu's list, open while the editor closes.
			const std::size_t windows = session.host.children (session.host.rootWindow ()).size ();
			session.host.moveTo (72, 132);
			session.host.click (1, 450);
			ASSERT_TRUE (session.frame.runUntil (
			    [&] { return session.host.children (session.host.rootWindow ()).size () == windows + 1; }, 3000));
			session.close (editor);
			// Its parent went with it, and the list too.
			EXPECT_TRUE (session.host.waitUntil (
			    [&] { return session.host.children (session.host.rootWindow ()).size () == windows - 1; }));
		}
		session.close (editor);
		ASSERT_EQ (session.frame.eventHandlerCount (), 0u);
		ASSERT_EQ (session.frame.timerCount (), 0u);
	}
	// After a hundred cycles there must be no extra file descriptors, no new X errors, no held
	// pointer and no lingering references to the frame.
	EXPECT_EQ (openDescriptorCount (), descriptors);
	EXPECT_TRUE (session.host.waitUntil ([&] { return session.host.pointerIsFree (); }));
	EXPECT_EQ (mirvant::editor::x11ErrorCount (), errorsBefore);
	EXPECT_EQ (session.host.errors (), 0);
	EXPECT_EQ (session.frame.referenceCount (), 1u);
}

// The editor redraws only what changed: one knob's change paints inside that
// knob's rectangle.
class PaintTap : public mirvant::editor::PlatformWindowClient
{
public:
	// Forwards every callback to the real client. Each paint's dirty rectangle is logged before
	// the client draws it.
	PaintTap (PlatformWindowClient& client, std::vector<PixelRect>& log) : inner (client), paints (log) {}
	void onPaint (mirvant::editor::Painter& p, const PixelRect& dirty) override
	{
		paints.push_back (dirty);
		inner.onPaint (p, dirty);
	}
	void onMouseDown (const mirvant::editor::MouseEvent& e) override { inner.onMouseDown (e); }
	void onMouseMove (const mirvant::editor::MouseEvent& e) override { inner.onMouseMove (e); }
	void onMouseUp (const mirvant::editor::MouseEvent& e) override { inner.onMouseUp (e); }
	void onDoubleClick (const mirvant::editor::MouseEvent& e) override { inner.onDoubleClick (e); }
	void onMouseWheel (const mirvant::editor::MouseEvent& e, double s) override { inner.onMouseWheel (e, s); }
	void onFocus (bool f) override { inner.onFocus (f); }
	void onTimer () override { inner.onTimer (); }

private:
	PlatformWindowClient& inner;
	std::vector<PixelRect>& paints;
};

class TappedWindow : public mirvant::editor::PlatformWindow
{
public:
	// The real window is created later with the tap as its client, so every paint passes through
	// the log.
	TappedWindow (mirvant::editor::PlatformWindowClient& client, std::vector<PixelRect>& log) : tap (client, log) {}
	void setSize (int w, int h) override { real->setSize (w, h); }
	void invalidate (const PixelRect& r) override { real->invalidate (r); }
	void startTimer (int ms) override { real->startTimer (ms); }
	void stopTimer () override { real->stopTimer (); }
	void setMouseCapture (bool c) override { real->setMouseCapture (c); }
	void popupList (const std::vector<std::string>& e, int m, const PixelRect& a, std::function<void (int)> f) override
	{
		real->popupList (e, m, a, std::move (f));
	}
	void closePopup () override { real->closePopup (); }

	PaintTap tap;
	// Members are destroyed in reverse order of declaration. The real window therefore stops
	// calling the tap before the tap itself is destroyed.
	std::unique_ptr<PlatformWindow> real; // declared last: goes first
};

TEST (EditorRedraw, OneKnobsChangePaintsOnlyThatKnob)
{
	std::vector<PixelRect> paints;
	// Replaces the way the editor creates its window for this test. The type check is kept, and
	// each new window is wrapped so its paints are logged. It returns nullptr when the platform
	// window cannot be made.
	mirvant::editor::VST3Editor::setPlatformWindowFactory (
	    {[] (FIDString type) { return mirvant::editor::isPlatformTypeSupported (type); },
	     [&] (void* parent, FIDString type, IPlugFrame* frame, mirvant::editor::PlatformWindowClient& client, int w,
	          int h) -> std::unique_ptr<mirvant::editor::PlatformWindow> {
		     auto tapped = std::make_unique<TappedWindow> (client, paints);
		     tapped->real = mirvant::editor::createPlatformWindow (parent, type, frame, tapped->tap, w, h);
		     if (!tapped->real)
			     return nullptr;
		     return tapped;
	     }});
	{
		EditorSession session;
		OpenEditor editor = session.open (0, 0, 2.0);
		ASSERT_TRUE (editor.view);
		session.settle (300);
		ASSERT_FALSE (paints.empty ());
		for (const auto& c : kControls)
		{
			if (c.id == mirvant::kParamBypass)
				continue;
			paints.clear ();
			// Moves each control except bypass to its first step. Every rectangle painted in
			// response must lie wholly inside that control's place at 200 %, which holds when its
			// intersection with the place equals the rectangle itself.
			session.controller->setParamNormalized (c.id, 1.0 / c.steps);
			session.settle (100);
			const PixelRect place = pixelPlaceOf (c, 2.0);
			ASSERT_FALSE (paints.empty ()) << c.name;
			for (const auto& p : paints)
				EXPECT_EQ (mirvant::editor::intersection (p, place), p) << c.name << " painted " << p.x << "," << p.y
				                                                        << " " << p.width << "x" << p.height;
		}
		session.close (editor);
	}
	// Restores the default window creation, so later tests get unwrapped windows.
	mirvant::editor::VST3Editor::setPlatformWindowFactory ({});
}

} // namespace
} // namespace edtest
