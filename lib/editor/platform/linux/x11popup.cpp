/*
 * Drives the option menu's popup list as a small state machine fed by the editor window's event
 * loop. The constructor sends a request to translate coordinates, poll picks up the answer without
 * blocking, open creates, maps and grabs the window, and handleEvent turns the popup's events into
 * an Outcome. Painting goes through a CairoPainter into an image surface, which is then copied
 * onto the window. The X11Display is held by reference and not owned, so it must outlive the
 * popup, whose destructor still sends requests on its connection.
 */
#include "editor/platform/linux/x11popup.h"

#include "editor/platform/linux/cairopainter.h"

#include <cairo-xcb.h>
#include <xcb/xcbext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace mirvant::editor {

namespace {

const Colour kListColour {48, 48, 48, 255};
const Colour kHoverColour {96, 96, 96, 255};
const Colour kTextColour {255, 255, 255, 255};
const Colour kBorderColour {160, 160, 160, 255};

// Built afresh for each call, and used both when measuring in open and when drawing in paint, so
// the measured widths match the drawn text.
FontSpec listFont ()
{
	FontSpec font;
	font.family = "Arial";
	font.bold = false;
	return font;
}

// Text takes 60% of a row: a row 20 pixels high gets 12-pixel text.
double fontPixels (int rowHeight) { return rowHeight * 0.6; }

} // namespace

// Both pointer and keyboard stay asynchronous, and the grab confines the pointer to no window and
// sets no cursor. Only the sequence number is kept, so that callers can store it and later pass it
// to xcb_poll_for_reply or xcb_discard_reply.
unsigned int grabPointerNoWait (xcb_connection_t* connection, xcb_window_t window)
{
	const uint16_t events = XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION;
	return xcb_grab_pointer (connection, 0, window, events, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE,
	                         XCB_NONE, XCB_CURRENT_TIME)
	    .sequence;
}

// Only the translation request is sent here; no window exists until poll sees the reply, so a
// popup that is dropped early leaves nothing behind but a reply to discard.
X11Popup::X11Popup (X11Display& displayRef, xcb_window_t ownerWindow, std::vector<std::string> list,
                    int markedIndex, const PixelRect& anchorRect)
: display (displayRef), owner (ownerWindow), entries (std::move (list)), marked (markedIndex), anchor (anchorRect)
{
	positionRequest = xcb_translate_coordinates (display.connection, owner, display.screen->root,
	                                             static_cast<int16_t> (anchor.x), static_cast<int16_t> (anchor.y))
	                      .sequence;
	// Flushed so that the request reaches the server now, because poll only looks for the answer
	// and never waits for it.
	xcb_flush (display.connection);
}

// Outstanding replies are discarded, so that xcb does not keep them queued for a request nobody
// will read.
X11Popup::~X11Popup ()
{
	if (positionPending)
		xcb_discard_reply (display.connection, positionRequest);
	if (grabPending)
		xcb_discard_reply (display.connection, grabRequest);
	// window is nonzero only after open ran, so the grabs and the window exist only in that case.
	if (window)
	{
		// The grabs go with the list, however it ends.
		xcb_ungrab_pointer (display.connection, XCB_CURRENT_TIME);
		xcb_ungrab_keyboard (display.connection, XCB_CURRENT_TIME);
		xcb_destroy_window (display.connection, window);
		xcb_flush (display.connection);
	}
}

// Works in two phases. While the answer to the pointer grab is outstanding, it reports Open, and a
// failed grab dismisses the list. Before open, it waits for the position reply instead. Once both
// answers are in, it only reports Open and leaves the rest to handleEvent.
X11Popup::Outcome X11Popup::poll ()
{
	if (grabPending)
	{
		void* reply = nullptr;
		xcb_generic_error_t* error = nullptr;
		if (!xcb_poll_for_reply (display.connection, grabRequest, &reply, &error))
			return Outcome::Open;
		grabPending = false;
		const auto* grab = static_cast<xcb_grab_pointer_reply_t*> (reply);
		// A missing reply, an error, or any status other than success (for example a pointer
		// already grabbed by another client) counts as not held.
		const bool held = grab && !error && grab->status == XCB_GRAB_STATUS_SUCCESS;
		std::free (reply);
		std::free (error);
		return held ? Outcome::Open : Outcome::Dismissed;
	}
	if (!positionPending)
		return Outcome::Open;
	void* reply = nullptr;
	xcb_generic_error_t* error = nullptr;
	if (!xcb_poll_for_reply (display.connection, positionRequest, &reply, &error))
		return Outcome::Open;
	positionPending = false;
	auto* position = static_cast<xcb_translate_coordinates_reply_t*> (reply);
	const bool known = position && !error;
	const int rootX = known ? position->dst_x : 0;
	const int rootY = known ? position->dst_y : 0;
	std::free (reply);
	std::free (error);
	// The menu's window went away before the list could open.
	if (!known || entries.empty ())
		return Outcome::Dismissed;
	open (rootX, rootY);
	return Outcome::Open;
}

void X11Popup::open (int rootX, int rootY)
{
	// Rows are at least 16 pixels high and otherwise as tall as the anchor: an anchor 24 pixels
	// high gives 24-pixel rows and 14.4-pixel text.
	rowHeight = std::max (16, anchor.height);
	const double pixels = fontPixels (rowHeight);
	const int markWidth = rowHeight;
	double widest = 0.0;
	{
		// A 1x1 scratch surface is enough to give a cairo context that can measure text before any
		// window exists.
		SurfacePtr scratch (cairo_image_surface_create (CAIRO_FORMAT_ARGB32, 1, 1));
		cairo_t* cr = cairo_create (scratch.get ());
		CairoPainter measure (cr, noBitmaps);
		for (const auto& entry : entries)
			widest = std::max (widest, measure.textWidth (entry, listFont (), pixels));
		cairo_destroy (cr);
	}
	// Leaves a square column of one row height for the mark, the widest entry rounded up, and half
	// a row of margin, and never becomes narrower than the anchor. With 24-pixel rows and a widest
	// entry of 80.3 pixels the width is 24 + 81 + 12 = 117.
	width = std::max (anchor.width, markWidth + static_cast<int> (std::ceil (widest)) + rowHeight / 2);
	height = rowHeight * static_cast<int> (entries.size ());

	const int screenWidth = display.screen->width_in_pixels;
	const int screenHeight = display.screen->height_in_pixels;
	// The list is kept on screen horizontally. It opens below the anchor and flips above only when
	// it would overflow the bottom and fits above. On a screen 1080 pixels high, with rootY 1000,
	// an anchor 24 high and a list 120 high, y = 1024 overflows, so y becomes 880.
	int x = std::clamp (rootX, 0, std::max (0, screenWidth - width));
	int y = rootY + anchor.height;
	if (y + height > screenHeight && rootY - height >= 0)
		y = rootY - height;

	window = xcb_generate_id (display.connection);
	const uint32_t mask = XCB_CW_BACK_PIXMAP | XCB_CW_BORDER_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK |
	                      XCB_CW_COLORMAP;
	// The values follow the mask bits in ascending order: no background pixmap, border pixel 0,
	// override-redirect on so that no window manager places or decorates the list, the events
	// handleEvent deals with, and the colormap.
	const uint32_t values[] = {XCB_BACK_PIXMAP_NONE, 0, 1,
	                           XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS |
	                               XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION |
	                               XCB_EVENT_MASK_KEY_PRESS,
	                           display.screen->default_colormap};
	xcb_create_window (display.connection, display.screen->root_depth, window, display.screen->root,
	                   static_cast<int16_t> (x), static_cast<int16_t> (y), static_cast<uint16_t> (width),
	                   static_cast<uint16_t> (height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
	                   display.screen->root_visual, mask, values);
	xcb_map_window (display.connection, window);
	// Clicks outside the list must reach it, and Escape too: both grabs
	// follow the map in the request stream, so the window is viewable then.
	grabRequest = grabPointerNoWait (display.connection, window);
	// poll waits for the pointer grab's answer, but the keyboard grab's reply is discarded, so its
	// success is never checked.
	grabPending = true;
	xcb_discard_reply (display.connection,
	                   xcb_grab_keyboard (display.connection, 1, window, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC,
	                                      XCB_GRAB_MODE_ASYNC)
	                       .sequence);
	xcb_flush (display.connection);
}

// Maps a point in the popup's own coordinates to a row index. Points outside the list, or any
// point before open set rowHeight, give -1. With 24-pixel rows, y = 50 is entry 2.
int X11Popup::entryAt (int x, int y) const
{
	if (x < 0 || y < 0 || x >= width || y >= height || rowHeight <= 0)
		return -1;
	return y / rowHeight;
}

// Redraws the whole list into a fresh image on every call, including hover changes, and copies it
// to the window in one step.
void X11Popup::paint ()
{
	if (!window)
		return;
	SurfacePtr buffer (cairo_image_surface_create (CAIRO_FORMAT_ARGB32, width, height));
	cairo_t* cr = cairo_create (buffer.get ());
	CairoPainter painter (cr, noBitmaps);
	painter.fillRect ({0, 0, width, height}, kListColour);
	// The mark is a square a quarter row wide, at least 4 pixels, centred in the leading column:
	// 24-pixel rows give a 6-pixel mark at offset 9.
	const int mark = std::max (4, rowHeight / 4);
	for (int i = 0; i < static_cast<int> (entries.size ()); ++i)
	{
		const PixelRect row {0, i * rowHeight, width, rowHeight};
		if (i == hovered)
			painter.fillRect (row, kHoverColour);
		if (i == marked)
			painter.fillRect ({(rowHeight - mark) / 2, row.y + (rowHeight - mark) / 2, mark, mark}, kTextColour);
		// The text box starts after the mark column, so entries line up whether or not they are
		// marked.
		painter.drawText (entries[i], {rowHeight, row.y, width - rowHeight, rowHeight}, listFont (),
		                  fontPixels (rowHeight), kTextColour, TextAlignment::Left, true);
	}
	painter.strokeRect ({0, 0, width, height}, kBorderColour, 1.0);
	cairo_destroy (cr);
	// Flushed so that cairo's pending drawing is in the image before the image serves as a source.
	cairo_surface_flush (buffer.get ());

	cairo_surface_t* target = cairo_xcb_surface_create (display.connection, window, display.visual, width, height);
	cairo_t* copy = cairo_create (target);
	// SOURCE replaces the window's pixels with the image's instead of blending onto whatever the
	// window last showed.
	cairo_set_operator (copy, CAIRO_OPERATOR_SOURCE);
	cairo_set_source_surface (copy, buffer.get (), 0, 0);
	cairo_paint (copy);
	cairo_destroy (copy);
	cairo_surface_flush (target);
	cairo_surface_destroy (target);
	xcb_flush (display.connection);
}

// Events for other windows return false, so that the editor window dispatches them itself. outcome
// is reset to Open first, so only a choice or a dismissal changes it.
bool X11Popup::handleEvent (const xcb_generic_event_t& event, Outcome& outcome)
{
	outcome = Outcome::Open;
	if (!window)
		return false;
	// 0x7f clears the bit that marks events sent by another client, so those are handled like the
	// server's own events.
	switch (event.response_type & 0x7f)
	{
		case XCB_EXPOSE:
		{
			const auto& expose = reinterpret_cast<const xcb_expose_event_t&> (event);
			if (expose.window != window)
				return false;
			// Only the last expose of a series paints, and paint always redraws everything.
			if (expose.count == 0)
				paint ();
			return true;
		}
		case XCB_MOTION_NOTIFY:
		{
			const auto& motion = reinterpret_cast<const xcb_motion_notify_event_t&> (event);
			if (motion.event != window)
				return false;
			const int entry = entryAt (motion.event_x, motion.event_y);
			// Repaints only when the hovered row changes, not on every motion.
			if (entry != hovered)
			{
				hovered = entry;
				paint ();
			}
			return true;
		}
		case XCB_BUTTON_PRESS:
		{
			const auto& press = reinterpret_cast<const xcb_button_press_event_t&> (event);
			if (press.event != window)
				return false;
			// The wheel scrolls nothing here; any other button chooses or dismisses.
			if (press.detail >= 4 && press.detail <= 7)
				return true;
			// While the pointer is grabbed, presses outside the list are still reported to the
			// popup, with coordinates relative to it. entryAt turns them into -1, which becomes a
			// dismissal.
			chosen = entryAt (press.event_x, press.event_y);
			outcome = chosen >= 0 ? Outcome::Chosen : Outcome::Dismissed;
			return true;
		}
		case XCB_BUTTON_RELEASE:
			// Releases on the popup are claimed but change nothing; the choice is made on the
			// press.
			return reinterpret_cast<const xcb_button_release_event_t&> (event).event == window;
		case XCB_KEY_PRESS:
		{
			const auto& key = reinterpret_cast<const xcb_key_press_event_t&> (event);
			if (key.event != window)
				return false;
			// The Escape keycodes come from the shared display. Every other key is claimed and
			// ignored.
			if (std::find (display.escapeKeys.begin (), display.escapeKeys.end (), key.detail) !=
			    display.escapeKeys.end ())
				outcome = Outcome::Dismissed;
			return true;
		}
		default:
			return false;
	}
}

} // namespace mirvant::editor
