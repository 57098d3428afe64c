// The X11 back end with a client of the tests' own, in a real parent window
// on a private Xvfb, driven by the host frame's poll loop.
#include "expectedimage.h"
#include "hostframe.h"
#include "recordingclient.h"
#include "x11host.h"
#include "testmain.h"

#include "editor/platform/linux/x11window.h"
#include "editor/platform/platformfactory.h"

#include <X11/keysym.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace edtest {
namespace {

using namespace mirvant::editor;

// With no window manager the parent stays where it is put, so screen position (kParentX + 100,
// kParentY + 100) is window position (100, 100).
constexpr int kParentX = 40;
constexpr int kParentY = 30;
const std::string kResources = TAMSIREL_RESOURCE_DIR;

unsigned long DefaultRootWindowOf (X11Host& host) { return host.rootWindow (); }

// An X window ID is passed as the parent pointer, going through uintptr_t to change it to a
// pointer.
void* asParent (unsigned long window) { return reinterpret_cast<void*> (static_cast<std::uintptr_t> (window)); }

class X11WindowTest : public ::testing::Test
{
protected:
	// Each test gets a fresh 400×200 parent. The default painting fills every dirty area with
	// blue, so grabs can tell the editor's pixels from the parent's black.
	void SetUp () override
	{
		ASSERT_TRUE (host.ok ());
		parent = host.createParent (kParentX, kParentY, 400, 200);
		client.draw = [] (Painter& painter, const PixelRect& dirty) { painter.fillRect (dirty, {0, 0, 255, 255}); };
	}
	void TearDown () override
	{
		// The window is closed before its parent is destroyed. A `parent` of 0 means the test has
		// already destroyed it.
		window.reset ();
		if (parent)
			host.destroyWindow (parent);
	}

	void open (int width = 400, int height = 200)
	{
		window = createPlatformWindow (asParent (parent), Steinberg::kPlatformTypeX11EmbedWindowID, &frame, client,
		                               width, height);
		ASSERT_TRUE (window);
		// Waits up to 3 s for the first paint, then runs 30 ms more so events that follow it are
		// handled too.
		ASSERT_TRUE (frame.runUntil ([&] { return !client.paints.empty (); }, 3000));
		frame.runFor (30);
	}
	// Lets the server deliver what XTest sent, and the window handle it.
	void settle (int milliseconds = 60)
	{
		// The sync makes sure the XTest events have reached the server before the loop polls for
		// what the window receives.
		host.sync ();
		frame.runFor (milliseconds);
	}

	X11Host host;
	HostFrame frame;
	RecordingClient client;
	unsigned long parent = 0;
	// Declared last so that it is destroyed first, before the client, frame and host it uses.
	std::unique_ptr<PlatformWindow> window;
};

TEST_F (X11WindowTest, OpensAsAnXEmbedChildDrivenByTheRunLoopAndLeavesNothingBehind)
{
	open ();
	const auto children = host.children (parent);
	ASSERT_EQ (children.size (), 1u);
	EXPECT_EQ (host.propertyAtomName (children[0], "_XEMBED_INFO"), "_XEMBED_INFO");
	// The exact values the window must publish in _XEMBED_INFO.
	EXPECT_EQ (host.cardinalProperty (children[0], "_XEMBED_INFO"), (std::vector<long> {0, 1}));
	EXPECT_EQ (frame.eventHandlerCount (), 1u);
	window->startTimer (20);
	EXPECT_EQ (frame.timerCount (), 1u);

	window.reset ();
	// Destruction happens on the editor's own connection, so the host must ask the server
	// repeatedly until the child is gone.
	EXPECT_TRUE (host.waitUntil ([&] { return host.children (parent).empty (); }));
	EXPECT_EQ (frame.eventHandlerCount (), 0u);
	EXPECT_EQ (frame.timerCount (), 0u);
	// A count of 1 means every addRef the window made was matched by a release.
	EXPECT_EQ (frame.referenceCount (), 1u);
	EXPECT_EQ (host.errors (), 0);
	EXPECT_EQ (x11ErrorCount (), 0);
}

TEST_F (X11WindowTest, RefusesCleanlyWhatItCannotOpen)
{
	// A frame that does not offer a run loop.
	HostFrame noRunLoop (false);
	EXPECT_FALSE (createPlatformWindow (asParent (parent), Steinberg::kPlatformTypeX11EmbedWindowID, &noRunLoop,
	                                    client, 100, 100));
	EXPECT_FALSE (createPlatformWindow (asParent (parent), Steinberg::kPlatformTypeHWND, &frame, client, 100, 100));
	EXPECT_FALSE (createPlatformWindow (nullptr, Steinberg::kPlatformTypeX11EmbedWindowID, &frame, client, 100, 100));
	EXPECT_FALSE (createPlatformWindow (asParent (parent), Steinberg::kPlatformTypeX11EmbedWindowID, nullptr, client,
	                                    100, 100));
	// A window ID that names no window.
	EXPECT_FALSE (createPlatformWindow (asParent (0x3fffffff), Steinberg::kPlatformTypeX11EmbedWindowID, &frame,
	                                    client, 100, 100));
	// No display to open.
	const std::string display = std::getenv ("DISPLAY");
	// Points DISPLAY at a server that is not running, then restores it so later tests connect
	// normally.
	setenv ("DISPLAY", ":65000", 1);
	EXPECT_FALSE (createPlatformWindow (asParent (parent), Steinberg::kPlatformTypeX11EmbedWindowID, &frame, client,
	                                    100, 100));
	setenv ("DISPLAY", display.c_str (), 1);

	// None of the refused openings may leave behind a child window, a registration or an extra
	// reference.
	EXPECT_TRUE (host.children (parent).empty ());
	EXPECT_EQ (frame.eventHandlerCount (), 0u);
	EXPECT_EQ (frame.referenceCount (), 1u);
	EXPECT_EQ (noRunLoop.referenceCount (), 1u);
	EXPECT_TRUE (isPlatformTypeSupported (Steinberg::kPlatformTypeX11EmbedWindowID));
	EXPECT_FALSE (isPlatformTypeSupported (Steinberg::kPlatformTypeHWND));
	EXPECT_FALSE (isPlatformTypeSupported (nullptr));
}

TEST_F (X11WindowTest, RepaintsOnlyTheInvalidPartThroughTheBackBuffer)
{
	open ();
	EXPECT_EQ (client.paints.front (), (PixelRect {0, 0, 400, 200}));
	Capture before = host.grab (parent, 0, 0, 400, 200);
	EXPECT_EQ (before.at (200, 100).b, 255);

	client.paints.clear ();
	client.draw = [] (Painter& painter, const PixelRect&) {
		// Draws everywhere; only the invalid part may reach the screen.
		painter.fillRect ({0, 0, 400, 200}, {255, 0, 0, 255});
	};
	window->invalidate ({50, 60, 30, 20});
	window->invalidate ({300, 10, 10, 10});
	// This part lies inside the first one, so it may be painted together with it.
	window->invalidate ({52, 62, 4, 4});
	const PixelRect first {50, 60, 30, 20};
	const PixelRect second {300, 10, 10, 10};
	const auto covered = [&] (const PixelRect& part) {
		return std::any_of (client.paints.begin (), client.paints.end (),
		                    [&] (const PixelRect& paint) { return intersection (paint, part) == part; });
	};
	// Waits until some paint wholly covers each invalid part. The extra 50 ms lets any further
	// paints arrive before they are checked.
	ASSERT_TRUE (frame.runUntil ([&] { return covered (first) && covered (second); }, 2000));
	frame.runFor (50);
	// Every paint lies inside one of the invalid parts; the nested request
	// may come in one with its container or after it, never beyond it.
	for (const auto& paint : client.paints)
		EXPECT_TRUE (intersection (paint, first) == paint || intersection (paint, second) == paint)
		    << paint.x << "," << paint.y << " " << paint.width << "x" << paint.height;
	// At most one paint per request.
	EXPECT_LE (client.paints.size (), 3u);

	const Capture after = host.grab (parent, 0, 0, 400, 200);
	EXPECT_EQ (after.at (50, 60).r, 255);
	// (79, 79) is the last pixel of the first part, 50+30−1 and 60+20−1. (80, 79) lies just to its
	// right and must stay blue.
	EXPECT_EQ (after.at (79, 79).r, 255);
	EXPECT_EQ (after.at (80, 79).b, 255) << "outside the invalid part";
	EXPECT_EQ (after.at (49, 60).b, 255);
	EXPECT_EQ (after.at (305, 15).r, 255);
	EXPECT_EQ (after.at (200, 100).b, 255);
}

TEST_F (X11WindowTest, FollowsSetSize)
{
	// The parent is made larger first so the window has room to grow to 500×250.
	host.resizeParent (parent, 600, 300);
	open (200, 100);
	window->setSize (500, 250);
	client.paints.clear ();
	ASSERT_TRUE (frame.runUntil ([&] { return !client.paints.empty (); }, 2000));
	const auto children = host.children (parent);
	ASSERT_EQ (children.size (), 1u);
	const Capture capture = host.grab (parent, 0, 0, 600, 300);
	EXPECT_EQ (capture.at (499, 249).b, 255);
	// 500 is the first column past the 500-wide window.
	EXPECT_EQ (capture.at (500, 249).b, 0) << "the parent's black shows past the window";
}

TEST_F (X11WindowTest, DeliversMouseWithModifiersWheelAndDoubleClick)
{
	open ();
	// Capturing on press and releasing on release keeps reporting the drag after the pointer
	// leaves the window.
	client.onDown = [&] (const MouseEvent&) { window->setMouseCapture (true); };
	client.onUp = [&] (const MouseEvent&) { window->setMouseCapture (false); };
	host.moveTo (kParentX + 100, kParentY + 100);
	settle ();
	// Drops the events from the initial move, so the list starts with the press.
	client.events.clear ();
	host.keyDown (XK_Shift_L);
	host.buttonDown (1);
	host.moveTo (kParentX + 100, kParentY + 90);
	host.keyUp (XK_Shift_L);
	// Captured: the drag goes on above the window.
	host.moveTo (kParentX + 100, kParentY - 20);
	host.buttonUp (1);
	settle ();

	// The expected order is Down (Shift), Move at y 90 (Shift, left button), Move at y -20 (no
	// modifier), …, Up.
	ASSERT_GE (client.events.size (), 4u);
	EXPECT_EQ (client.events.front ().kind, ClientEvent::Down);
	EXPECT_EQ (client.events.front ().mouse.button, MouseButton::Left);
	EXPECT_EQ (client.events.front ().mouse.modifiers, kModifierShift);
	EXPECT_DOUBLE_EQ (client.events.front ().mouse.x, 100.0);
	EXPECT_DOUBLE_EQ (client.events.front ().mouse.y, 100.0);
	EXPECT_EQ (client.events[1].kind, ClientEvent::Move);
	EXPECT_DOUBLE_EQ (client.events[1].mouse.y, 90.0);
	EXPECT_EQ (client.events[1].mouse.modifiers, kModifierShift);
	EXPECT_EQ (client.events[1].mouse.button, MouseButton::Left);
	EXPECT_EQ (client.events[2].kind, ClientEvent::Move);
	EXPECT_DOUBLE_EQ (client.events[2].mouse.y, -20.0);
	EXPECT_EQ (client.events[2].mouse.modifiers, kModifierNone);
	EXPECT_EQ (client.events.back ().kind, ClientEvent::Up);
	// Releasing the capture must also release the X pointer grab.
	EXPECT_TRUE (host.waitUntil ([&] { return host.pointerIsFree (); }));

	client.events.clear ();
	host.keyDown (XK_Control_L);
	host.keyDown (XK_Alt_L);
	host.moveTo (kParentX + 150, kParentY + 50);
	settle ();
	client.events.clear ();
	// Button 4 is reported as +1 step and button 5 as -1. The 500 ms delay keeps it apart from
	// earlier input, and Control+Alt are still held for it.
	host.click (4, 500);
	host.keyUp (XK_Alt_L);
	host.keyUp (XK_Control_L);
	host.click (5);
	host.click (5);
	settle ();
	// Exactly three records: wheel buttons produce neither Down nor Up.
	ASSERT_EQ (client.events.size (), 3u);
	for (const auto& e : client.events)
		EXPECT_EQ (e.kind, ClientEvent::Wheel);
	EXPECT_EQ (client.events[0].steps, 1.0);
	EXPECT_EQ (client.events[0].mouse.modifiers, kModifierControl | kModifierAlt);
	EXPECT_EQ (client.events[1].steps, -1.0);
	EXPECT_EQ (client.events[2].steps, -1.0);

	// Two quick clicks in one place make a double click; a third starts afresh.
	client.events.clear ();
	client.onDown = nullptr;
	client.onUp = nullptr;
	// This gives Down, Up, DoubleClick, Up, Down, Up. The second quick press comes as DoubleClick
	// instead of Down, and the third counts afresh.
	host.click (1, 500);
	host.click (1, 50);
	host.click (1, 50);
	settle ();
	ASSERT_EQ (client.events.size (), 6u);
	EXPECT_EQ (client.events[0].kind, ClientEvent::Down);
	EXPECT_EQ (client.events[2].kind, ClientEvent::DoubleClick);
	EXPECT_EQ (client.events[3].kind, ClientEvent::Up);
	EXPECT_EQ (client.events[4].kind, ClientEvent::Down);

	// Slow clicks, or clicks apart, are two clicks.
	client.events.clear ();
	// Delays of 500–600 ms make slow clicks. The last click is quick but 10 px to the right, so it
	// too does not pair up.
	host.click (1, 500);
	host.click (1, 600);
	host.click (1, 500);
	host.moveTo (kParentX + 160, kParentY + 50);
	host.click (1, 50);
	settle (150);
	EXPECT_EQ (client.count (ClientEvent::DoubleClick), 0u);
	EXPECT_EQ (client.count (ClientEvent::Down), 4u);
}

TEST_F (X11WindowTest, TellsOfKeyboardFocus)
{
	open ();
	const auto children = host.children (parent);
	ASSERT_EQ (children.size (), 1u);
	// Focusing the child and then the parent must give FocusIn, then FocusOut.
	host.focus (children[0]);
	settle ();
	host.focus (parent);
	settle ();
	ASSERT_EQ (client.events.size (), 2u);
	EXPECT_EQ (client.events[0].kind, ClientEvent::FocusIn);
	EXPECT_EQ (client.events[1].kind, ClientEvent::FocusOut);
}

TEST_F (X11WindowTest, ClientMayCloseTheWindowFromInsideAnEvent)
{
	open ();
	window->startTimer (20);
	// A host that closes the editor on the release of a click, and a timer
	// tick that closes it: neither may touch the window afterwards.
	client.onUp = [&] (const MouseEvent&) { window.reset (); };
	host.moveTo (kParentX + 50, kParentY + 50);
	// The 450 ms delay keeps this click apart from input sent earlier.
	host.click (1, 450);
	host.moveTo (kParentX + 60, kParentY + 50);
	settle (200);
	EXPECT_FALSE (window);
	EXPECT_EQ (frame.eventHandlerCount (), 0u);
	EXPECT_EQ (frame.timerCount (), 0u);

	RecordingClient ticking;
	std::unique_ptr<PlatformWindow> second = createPlatformWindow (
	    asParent (parent), Steinberg::kPlatformTypeX11EmbedWindowID, &frame, ticking, 100, 100);
	ASSERT_TRUE (second);
	second->startTimer (10);
	// The second window is closed from inside its own paint, while its timer is also registered.
	ticking.draw = [&] (Painter&, const PixelRect&) { second.reset (); };
	frame.runFor (200);
	EXPECT_FALSE (second);
	EXPECT_EQ (frame.eventHandlerCount (), 0u);
	EXPECT_EQ (frame.timerCount (), 0u);
}

TEST_F (X11WindowTest, IdleTimerRunsUntilStopped)
{
	open ();
	window->startTimer (20);
	frame.runFor (250);
	// 250 ms with a 20 ms timer gives about 12 ticks. At least 5 leaves room for a slow machine.
	EXPECT_GE (client.timerCalls, 5);
	window->stopTimer ();
	const int calls = client.timerCalls;
	frame.runFor (100);
	EXPECT_EQ (client.timerCalls, calls);
	// stopTimer must unregister the timer, not just stop calling the client.
	EXPECT_EQ (frame.timerCount (), 0u);
}

TEST_F (X11WindowTest, DrawsBitmapPartsScaledWithoutBleeding)
{
	// Widened to 800 so all cases fit in one row. Sizes plus gaps come to 745.
	host.resizeParent (parent, 800, 300);
	struct Case
	{
		std::string file;
		int frame;
		int frameHeight;
		int size;
	};
	const Case cases[] = {
	    {"TMSL_knob_magenta.png", 52, 100, 50},  {"TMSL_knob_magenta.png", 104, 100, 100},
	    {"TMSL_knob_magenta.png", 0, 100, 200},  {"TMSL_knob_white.png", 20, 70, 35},
	    {"TMSL_knob_ysel.png", 34, 100, 150},    {"TMSL_bypass.png", 1, 100, 100},
	    {"TMSL_bypass.png", 0, 100, 75},
	};
	client.draw = [&] (Painter& painter, const PixelRect& dirty) {
		painter.fillRect (dirty, {0, 0, 0, 255});
		int x = 0;
		for (const auto& c : cases)
		{
			const int partWidth = c.frameHeight;
			// Frames are square and stacked vertically: frame 52 of height 100 starts at source y
			// 5200 and is 100 wide.
			painter.drawBitmap (kResources + "/" + c.file, {0, c.frame * c.frameHeight, partWidth, c.frameHeight},
			                    {x, 10, c.size, c.size}, 1.0);
			x += c.size + 5;
		}
	};
	open (800, 300);
	// The window draws from its own connection: look until all is there.
	Capture screen;
	std::string report;
	// Up to 60 tries, with 50 ms of loop between them, for the window's drawing to reach the
	// server.
	for (int attempt = 0; attempt < 60; ++attempt)
	{
		screen = host.grab (parent, 0, 0, 800, 300);
		report.clear ();
		int x = 0;
		for (const auto& c : cases)
		{
			const Capture expected = expectedFrame (kResources + "/" + c.file, c.frame, c.frameHeight, c.size, c.size);
			const Difference d = compare (screen, x, 10, expected);
			// A case fails if its expected image is not the drawn size, if any difference exceeds
			// 3, or if the mean difference reaches 0.5.
			if (expected.width != c.size || d.largest > 3 || d.mean >= 0.5)
				report += c.file + " frame " + std::to_string (c.frame) + " at " + std::to_string (c.size) +
				          ": largest " + std::to_string (d.largest) + ", mean " + std::to_string (d.mean) + "; ";
			x += c.size + 5;
		}
		if (report.empty ())
			break;
		frame.runFor (50);
	}
	EXPECT_TRUE (report.empty ()) << report;
	// The last grab is saved whether or not the test passed, for inspection.
	screen.savePng (std::string (TAMSIREL_TEST_OUTPUT_DIR) + "/x11window_bitmaps.png");
}

TEST_F (X11WindowTest, PopupListChoosesOrIsDismissedAndAlwaysReleasesItsGrabs)
{
	open ();
	const std::vector<std::string> entries {"50%", "75%", "100%", "125%", "150%", "175%", "200%"};
	const PixelRect anchor {20, 100, 60, 20};
	enum class How
	{
		Choose,
		Escape,
		ClickOutside,
		Replace,
	};
	// Each pass opens the list again and closes it a different way, checking the pointer grab each
	// time.
	for (const How how : {How::Choose, How::Escape, How::ClickOutside, How::Replace})
	{
		int chosen = -1;
		int calls = 0;
		window->popupList (entries, 2, anchor, [&] (int index) {
			chosen = index;
			++calls;
		});
		// The list appears below the anchor, on the screen.
		const int listX = kParentX + anchor.x;
		// The list's screen origin is the anchor's lower-left corner, shifted by the parent's
		// screen position.
		const int listY = kParentY + anchor.bottom ();
		ASSERT_TRUE (frame.runUntil (
		    [&] {
			    const Capture c = host.grabScreen (listX, listY, 60, 140);
			    // Waits until the list's lower area shows the list's own colours instead of the
			    // editor's blue.
			    return c.at (30, 135).r == 48 || c.at (30, 135).r == 96;
		    },
		    2000));
		// The current entry carries its mark.
		const Capture list = host.grabScreen (listX, listY, 60, 140);
		// Entry 2, the current one, has its mark at y 2×20+10 = 50, the middle of its row.
		EXPECT_EQ (list.at (10, 2 * 20 + 10).r, 255);
		EXPECT_EQ (list.at (10, 3 * 20 + 10).r, 48);
		// While open, the list holds the pointer, so this connection's probe grab fails.
		EXPECT_FALSE (host.pointerIsFree ()) << "the list holds the pointer while open";

		switch (how)
		{
			case How::Choose:
				// The middle of row 6, the last entry, so the choice must be index 6.
				host.moveTo (listX + 30, listY + 6 * 20 + 10);
				host.click (1, 500);
				break;
			case How::Escape:
				host.keyDown (XK_Escape);
				host.keyUp (XK_Escape);
				break;
			case How::ClickOutside:
				host.moveTo (kParentX + 300, kParentY + 20);
				host.click (1, 500);
				break;
			case How::Replace:
				// Opening a second list replaces the first without calling the first list's
				// callback. closePopup then closes the second, also without a call.
				window->popupList (entries, 0, anchor, [&] (int) { ++calls; });
				frame.runFor (100);
				window->closePopup ();
				break;
		}
		settle (150);
		EXPECT_TRUE (host.waitUntil ([&] { return host.pointerIsFree (); }));
		// Only choosing an entry calls the callback, and only once. Escape, a click outside or a
		// replacement call it zero times.
		EXPECT_EQ (calls, how == How::Choose ? 1 : 0);
		if (how == How::Choose)
		{
			EXPECT_EQ (chosen, 6);
		}
		// The list is gone: the editor's own picture shows there again... or
		// the root's, below the window.
		EXPECT_TRUE (host.waitUntil ([&] { return host.grabScreen (listX, listY + 100, 60, 20).at (30, 10).r != 48; }));
		// No press reached the editor while the list was open.
		EXPECT_EQ (client.count (ClientEvent::Down), 0u);
	}
	EXPECT_EQ (x11ErrorCount (), 0);
}

// The list marks the entry it is asked to mark with a square of the text's
// colour in the gutter left of it, and with -1 none: the gutter stays the
// list's own grey beside every entry.
TEST_F (X11WindowTest, PopupListMarksTheGivenEntryOrNone)
{
	open ();
	const std::vector<std::string> entries {"50%", "75%", "100%"};
	const PixelRect anchor {20, 100, 60, 20};
	const int row = 20; // the anchor's height
	const int listX = kParentX + anchor.x;
	const int listY = kParentY + anchor.bottom ();
	// The list's grey in its last gutter pixel: the list is painted. Until
	// then the editor's blue shows there, also once the list is gone.
	const auto listShows = [&] { return host.grabScreen (listX + 1, listY + 3 * row - 2, 1, 1).at (0, 0).r == 48; };
	// -1 asks for no mark at all.
	for (const int marked : {1, -1, 2})
	{
		SCOPED_TRACE (marked);
		window->popupList (entries, marked, anchor, [] (int) {});
		ASSERT_TRUE (frame.runUntil (listShows, 2000));
		// The gutter inside the list's border, row by row.
		const Capture gutter = host.grabScreen (listX + 1, listY + 1, row - 2, 3 * row - 2);
		std::vector<int> markPixels (entries.size (), 0);
		for (int y = 0; y < gutter.height; ++y)
			for (int x = 0; x < gutter.width; ++x)
			{
				const Rgb& p = gutter.at (x, y);
				if (p.r > 200 && p.g > 200 && p.b > 200)
					++markPixels[(y + 1) / row];
			}
		for (int entry = 0; entry < static_cast<int> (entries.size ()); ++entry)
		{
			if (entry == marked)
				EXPECT_GT (markPixels[entry], 0) << "entry " << entry << " has no mark";
			else
				EXPECT_EQ (markPixels[entry], 0) << "entry " << entry << " is marked";
		}
		// Text of the entries lies beside the gutter: the list is drawn.
		const Capture text = host.grabScreen (listX + row, listY, 40, 3 * row);
		EXPECT_TRUE (std::any_of (text.pixels.begin (), text.pixels.end (), [] (const Rgb& p) { return p.r > 200; }));

		window->closePopup ();
		EXPECT_TRUE (host.waitUntil ([&] { return host.pointerIsFree (); }));
		// Waits for the list to vanish before the next pass opens a new one.
		ASSERT_TRUE (frame.runUntil ([&] { return !listShows (); }, 2000));
	}
	EXPECT_EQ (x11ErrorCount (), 0);
}

TEST_F (X11WindowTest, PopupListClosesAtOnceWhenAnotherClientHoldsThePointer)
{
	open ();
	// With the pointer held by another client, the list cannot take its grab.
	ASSERT_TRUE (host.holdPointer ());
	// The list is a top-level window, so it adds to the root's children while it exists.
	const std::size_t windowsBefore = host.children (DefaultRootWindowOf (host)).size ();
	int calls = 0;
	window->popupList ({"50%", "100%"}, 0, {20, 100, 60, 20}, [&] (int) { ++calls; });
	frame.runFor (300);
	// It could never be dismissed by a click outside: it is gone already.
	EXPECT_TRUE (host.waitUntil ([&] { return host.children (DefaultRootWindowOf (host)).size () == windowsBefore; }));
	host.releasePointer ();
	// Closing because it could not grab the pointer does not count as a choice.
	EXPECT_EQ (calls, 0);
	EXPECT_EQ (x11ErrorCount (), 0);
}

TEST_F (X11WindowTest, ParentDestroyedBeforeCloseIsHarmless)
{
	open ();
	window->startTimer (20);
	host.destroyWindow (parent);
	// Reset so TearDown does not destroy the parent a second time.
	parent = 0;
	frame.runFor (100);
	// Each call after the parent's destruction must cause no crash, and closing must still
	// unregister everything.
	window->invalidate ({0, 0, 10, 10});
	window->setSize (300, 300);
	window->setMouseCapture (true);
	window->popupList ({"a"}, 0, {0, 0, 10, 10}, [] (int) {});
	frame.runFor (100);
	window.reset ();
	EXPECT_EQ (frame.eventHandlerCount (), 0u);
	EXPECT_EQ (frame.timerCount (), 0u);
}

TEST_F (X11WindowTest, OpensAndClosesAHundredTimesWithoutLeaking)
{
	// Counted before the loop: a connection that is not closed would leave one extra descriptor
	// per pass.
	const int descriptors = openDescriptorCount ();
	for (int i = 0; i < 100; ++i)
	{
		client.paints.clear ();
		open (200, 100);
		// The 300 ms timer never fires in 5 ms, but it must still be unregistered when the window
		// closes.
		window->startTimer (300);
		window->popupList ({"a", "b"}, 0, {0, 0, 10, 10}, [] (int) {});
		frame.runFor (5);
		window.reset ();
		ASSERT_EQ (frame.eventHandlerCount (), 0u);
		ASSERT_EQ (frame.timerCount (), 0u);
	}
	EXPECT_EQ (openDescriptorCount (), descriptors);
	EXPECT_TRUE (host.waitUntil ([&] { return host.children (parent).empty (); }));
	EXPECT_EQ (x11ErrorCount (), 0);
	EXPECT_EQ (host.errors (), 0);
}

} // namespace
} // namespace edtest
