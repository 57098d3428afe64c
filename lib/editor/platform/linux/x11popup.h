// The option menu's popup list: an override-redirect window of its own on
// the root window, below (or, near the screen's bottom, above) the menu,
// that lists the entries, one of them marked when the menu asks for it.
// While it is open it holds the pointer and the keyboard: a click on an
// entry chooses it, Escape or a click anywhere else dismisses it. The grabs
// end with the popup.
#pragma once

#include "editor/platform/linux/bitmapcache.h"
#include "editor/platform/painter.h"

#include <cairo.h>
#include <xcb/xcb.h>

#include <functional>
#include <string>
#include <vector>

namespace mirvant::editor {

// What the popup shares with the editor window that opened it.
struct X11Display
{
	xcb_connection_t* connection = nullptr;
	xcb_screen_t* screen = nullptr;
	xcb_visualtype_t* visual = nullptr;
	std::vector<xcb_keycode_t> escapeKeys;
};

// Asks for an active grab of the pointer by `window` (presses, releases,
// motion) without waiting for the answer; the request's sequence number
// lets the caller look at the answer later.
unsigned int grabPointerNoWait (xcb_connection_t* connection, xcb_window_t window);

class X11Popup
{
public:
	enum class Outcome
	{
		Open,
		Chosen,
		Dismissed,
	};

	// Asks the server where `anchor` of `owner` lies on the screen; the list
	// appears when the answer comes (poll).
	// `marked`: the entry shown with a mark, -1 for none.
	X11Popup (X11Display& display, xcb_window_t owner, std::vector<std::string> entries, int marked,
	          const PixelRect& anchor);
	~X11Popup ();
	X11Popup (const X11Popup&) = delete;
	X11Popup& operator= (const X11Popup&) = delete;

	// Opens the list once the server answered; never waits for it. A list
	// that cannot hold the pointer (another client holds it) could never be
	// dismissed by a click outside: it closes at once.
	Outcome poll ();
	// Handles the event when it is the popup's (true), and says what follows.
	bool handleEvent (const xcb_generic_event_t& event, Outcome& outcome);

	int chosenIndex () const { return chosen; }
	xcb_window_t windowId () const { return window; }

private:
	void open (int rootX, int rootY);
	void paint ();
	int entryAt (int x, int y) const;

	X11Display& display;
	xcb_window_t owner;
	std::vector<std::string> entries;
	int marked;
	PixelRect anchor;

	bool positionPending = true;
	unsigned int positionRequest = 0;
	bool grabPending = false;
	unsigned int grabRequest = 0;
	xcb_window_t window = 0;
	int width = 0;
	int height = 0;
	int rowHeight = 0;
	int hovered = -1;
	int chosen = -1;
	BitmapCache noBitmaps;
};

} // namespace mirvant::editor
