/*
 * Implements the editor's X11 window as a child of the host's window, on its own xcb connection,
 * driven entirely by the host's run loop. A RunLoopHandler on the connection's descriptor and an
 * optional timer handler both call processEvents. processEvents drains events, offers each to the
 * popup first and then to the PlatformWindowClient, and paints the collected dirty rectangles into
 * an image back buffer that is copied to the window. Any client callback may destroy the window,
 * so the alive flag is checked after each one. windowGone stops further requests once the server
 * or the host has destroyed the window.
 */
#include "editor/platform/linux/x11window.h"

#include "editor/platform/linux/cairopainter.h"

#include <cairo-xcb.h>
#include <xcb/xcbext.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

namespace mirvant::editor {

using namespace Steinberg;

namespace {

// Counts X error packets seen by any window of this file. It is a single global, read through
// x11ErrorCount.
std::atomic<int> errorsSeen {0};

// Two presses of one button this close in time and place make a double click.
constexpr xcb_timestamp_t kDoubleClickMilliseconds = 400;
constexpr int kDoubleClickDistance = 4;

constexpr uint32_t kEscapeKeysym = 0xff1b;

// The XEmbed protocol's version and its "mapped" flag.
constexpr uint32_t kXEmbedVersion = 0;
constexpr uint32_t kXEmbedMapped = 1;

// xcb hands replies back as blocks that the caller frees with free, so ReplyPtr releases them with
// std::free.
template <typename Reply>
struct FreeReply
{
	void operator() (Reply* reply) const { std::free (reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply<Reply>>;

// Searches every depth of the screen for the visual with this id, because cairo's xcb surfaces
// need the visualtype record and not just the id. Returns null when nothing matches, which makes
// create fail.
xcb_visualtype_t* findVisual (xcb_screen_t* screen, xcb_visualid_t id)
{
	for (auto depths = xcb_screen_allowed_depths_iterator (screen); depths.rem; xcb_depth_next (&depths))
		for (auto visuals = xcb_depth_visuals_iterator (depths.data); visuals.rem; xcb_visualtype_next (&visuals))
			if (visuals.data->visual_id == id)
				return visuals.data;
	return nullptr;
}

// Maps shift, control and modifier 1 onto the editor's flags; modifier 1 is reported as Alt, and
// other modifiers are dropped.
unsigned modifiersOf (uint16_t state)
{
	unsigned modifiers = kModifierNone;
	if (state & XCB_MOD_MASK_SHIFT)
		modifiers |= kModifierShift;
	if (state & XCB_MOD_MASK_CONTROL)
		modifiers |= kModifierControl;
	if (state & XCB_MOD_MASK_1)
		modifiers |= kModifierAlt;
	return modifiers;
}

// Only buttons 1 to 3 map to a button. The wheel and anything higher give None.
MouseButton buttonOf (xcb_button_t button)
{
	switch (button)
	{
		case 1: return MouseButton::Left;
		case 2: return MouseButton::Middle;
		case 3: return MouseButton::Right;
		default: return MouseButton::None;
	}
}

// The button held during a motion, by the pointer state.
MouseButton heldButton (uint16_t state)
{
	// Checked from left to right, so when several buttons are held, the lowest-numbered one is
	// reported.
	if (state & XCB_BUTTON_MASK_1)
		return MouseButton::Left;
	if (state & XCB_BUTTON_MASK_2)
		return MouseButton::Middle;
	if (state & XCB_BUTTON_MASK_3)
		return MouseButton::Right;
	return MouseButton::None;
}

// Compares with <=, so rectangles that only meet at an edge also count as touching, and addDirty
// merges them.
bool touches (const PixelRect& a, const PixelRect& b)
{
	return a.x <= b.right () && b.x <= a.right () && a.y <= b.bottom () && b.y <= a.bottom ();
}

// Blocks until the reply arrives. only_if_exists is 0, so the server creates the atom if needed.
// With no reply, the result is XCB_ATOM_NONE.
xcb_atom_t internAtom (xcb_connection_t* connection, const char* name)
{
	ReplyPtr<xcb_intern_atom_reply_t> reply (xcb_intern_atom_reply (
	    connection, xcb_intern_atom (connection, 0, static_cast<uint16_t> (std::strlen (name)), name), nullptr));
	return reply ? reply->atom : static_cast<xcb_atom_t> (XCB_ATOM_NONE);
}

} // namespace

int x11ErrorCount () { return errorsSeen.load (); }

// Parent 0 is refused before any connection is opened. If create fails, the unique_ptr deletes the
// partly made window, and the destructor undoes whatever create had already done.
std::unique_ptr<X11Window> X11Window::open (std::uint32_t parent, Linux::IRunLoop& runLoop,
                                            PlatformWindowClient& client, int width, int height)
{
	if (parent == 0)
		return nullptr;
	std::unique_ptr<X11Window> window (new X11Window (runLoop, client));
	if (!window->create (parent, width, height))
		return nullptr;
	return window;
}

X11Window::X11Window (Linux::IRunLoop& loop, PlatformWindowClient& windowClient)
: runLoop (&loop), client (windowClient)
{
}

// Opens a connection of its own to the display named by the environment, then steps the roots
// iterator forward to the screen number that xcb_connect reported.
bool X11Window::create (std::uint32_t parent, int initialWidth, int initialHeight)
{
	int screenNumber = 0;
	display.connection = xcb_connect (nullptr, &screenNumber);
	if (xcb_connection_has_error (display.connection))
		return false;
	auto screens = xcb_setup_roots_iterator (xcb_get_setup (display.connection));
	for (int i = 0; i < screenNumber && screens.rem; ++i)
		xcb_screen_next (&screens);
	if (!screens.rem)
		return false;
	display.screen = screens.data;
	display.visual = findVisual (display.screen, display.screen->root_visual);
	if (!display.visual)
		return false;

	// Both sizes are clamped to at least 1 pixel, because X refuses a window that is zero pixels
	// wide or high.
	width = std::max (1, initialWidth);
	height = std::max (1, initialHeight);
	window = xcb_generate_id (display.connection);
	// No background: the server never clears what the back buffer copied, so
	// nothing flickers, and an invalidation only asks for an expose.
	const uint32_t mask = XCB_CW_BACK_PIXMAP | XCB_CW_BORDER_PIXEL | XCB_CW_EVENT_MASK | XCB_CW_COLORMAP;
	const uint32_t values[] = {XCB_BACK_PIXMAP_NONE, 0,
	                           XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS |
	                               XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION |
	                               XCB_EVENT_MASK_FOCUS_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY,
	                           display.screen->default_colormap};
	// The one request whose answer is awaited: a parent that does not exist
	// makes the window fail here, before anything is handed to the host.
	const xcb_void_cookie_t created = xcb_create_window_checked (
	    display.connection, display.screen->root_depth, window, parent, 0, 0, static_cast<uint16_t> (width),
	    static_cast<uint16_t> (height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, display.screen->root_visual, mask, values);
	if (xcb_generic_error_t* error = xcb_request_check (display.connection, created))
	{
		std::free (error);
		// Cleared so that the destructor does not try to destroy a window that never existed.
		window = 0;
		return false;
	}

	// Embedding hosts read _XEMBED_INFO; a server that lacks the atom gets no property.
	if (const xcb_atom_t info = internAtom (display.connection, "_XEMBED_INFO"); info != XCB_ATOM_NONE)
	{
		// The two words of _XEMBED_INFO: the protocol version, then the flags, here only mapped.
		const uint32_t data[] = {kXEmbedVersion, kXEmbedMapped};
		xcb_change_property (display.connection, XCB_PROP_MODE_REPLACE, window, info, info, 32, 2, data);
	}

	const xcb_setup_t* setup = xcb_get_setup (display.connection);
	// Sent without waiting. pollKeyboardMapping collects the answer later, and until then
	// escapeKeys stays empty, so Escape does not close a popup.
	keyboardRequest = xcb_get_keyboard_mapping (display.connection, setup->min_keycode,
	                                            static_cast<uint8_t> (setup->max_keycode - setup->min_keycode + 1))
	                      .sequence;
	keyboardPending = true;

	backBuffer.reset (cairo_image_surface_create (CAIRO_FORMAT_ARGB32, width, height));
	// The back buffer receives all painting; windowSurface is only the target that finished parts
	// are copied onto.
	windowSurface.reset (cairo_xcb_surface_create (display.connection, window, display.visual, width, height));
	xcb_map_window (display.connection, window);
	xcb_flush (display.connection);

	// The handler runs processEvents whenever the connection's descriptor is readable. If
	// registration fails, it is detached before release, so that a reference the host might hold
	// never calls into this window.
	connectionHandler = new RunLoopHandler ([this] { processEvents (); });
	if (runLoop->registerEventHandler (connectionHandler, xcb_get_file_descriptor (display.connection)) != kResultOk)
	{
		connectionHandler->detach ();
		connectionHandler->release ();
		connectionHandler = nullptr;
		return false;
	}
	return true;
}

// Clearing alive first stops any processEvents or paint that is still on the stack from touching
// this window after a callback returns.
X11Window::~X11Window ()
{
	*alive = false;
	// The popup goes before the connection does, because its destructor still sends requests on
	// it.
	dropPopup ();
	stopTimer ();
	if (connectionHandler)
	{
		runLoop->unregisterEventHandler (connectionHandler);
		connectionHandler->detach ();
		connectionHandler->release ();
	}
	// Discards an outstanding keyboard mapping reply, so that xcb does not keep it queued.
	if (keyboardPending && display.connection)
		xcb_discard_reply (display.connection, keyboardRequest);
	// A reference to cairo's device is taken before the surface is released, so that the device
	// can still be finished afterwards.
	cairo_device_t* device = windowSurface ? cairo_device_reference (cairo_surface_get_device (windowSurface.get ()))
	                                       : nullptr;
	windowSurface.reset ();
	// cairo keeps its state per X connection; it must end before the
	// connection does, or a later connection at the same address inherits it.
	if (device)
	{
		cairo_device_finish (device);
		cairo_device_destroy (device);
	}
	if (display.connection)
	{
		// Once the host or the server has destroyed the window, no request may name it. A pointer
		// grab that is still held is released first.
		if (window && !windowGone)
		{
			if (captured)
				xcb_ungrab_pointer (display.connection, XCB_CURRENT_TIME);
			xcb_destroy_window (display.connection, window);
			xcb_flush (display.connection);
		}
		xcb_disconnect (display.connection);
	}
}

// Sizes are clamped to at least 1, and a repeated size does nothing. The buffers follow the new
// size even when the window is gone, but the configure request and the repaint are sent only while
// it exists.
void X11Window::setSize (int newWidth, int newHeight)
{
	newWidth = std::max (1, newWidth);
	newHeight = std::max (1, newHeight);
	if (newWidth == width && newHeight == height)
		return;
	width = newWidth;
	height = newHeight;
	resizeBuffers ();
	if (windowGone)
		return;
	const uint32_t size[] = {static_cast<uint32_t> (width), static_cast<uint32_t> (height)};
	xcb_configure_window (display.connection, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
	invalidate ({0, 0, width, height});
}

// The back buffer is recreated empty, so everything in it must be painted again; setSize's
// invalidate of the whole window asks for that.
void X11Window::resizeBuffers ()
{
	backBuffer.reset (cairo_image_surface_create (CAIRO_FORMAT_ARGB32, width, height));
	if (windowSurface)
		cairo_xcb_surface_set_size (windowSurface.get (), width, height);
}

// Only the part inside the window is invalidated; a rectangle entirely outside it, or any call
// after the window is gone, does nothing.
void X11Window::invalidate (const PixelRect& rect)
{
	const PixelRect part = intersection (rect, {0, 0, width, height});
	if (part.empty () || windowGone)
		return;
	// The server answers with an expose of this part, which brings the paint
	// through the event handler; the window has no background, so nothing is
	// cleared meanwhile.
	xcb_clear_area (display.connection, 1, window, static_cast<int16_t> (part.x), static_cast<int16_t> (part.y),
	                static_cast<uint16_t> (part.width), static_cast<uint16_t> (part.height));
	xcb_flush (display.connection);
}

// Replaces any earlier timer. The callback runs processEvents first and calls onTimer only if the
// window is still open, reading the flag through a local copy of alive, because processEvents may
// end the window.
void X11Window::startTimer (int periodMilliseconds)
{
	stopTimer ();
	idleTimer = new RunLoopHandler ([this] {
		const auto stillOpen = alive;
		processEvents ();
		if (*stillOpen)
			client.onTimer ();
	});
	// A period of 0 or a negative one becomes 1 millisecond.
	const auto period = static_cast<Linux::TimerInterval> (std::max (1, periodMilliseconds));
	if (runLoop->registerTimer (idleTimer, period) != kResultOk)
	{
		idleTimer->detach ();
		idleTimer->release ();
		idleTimer = nullptr;
	}
}

// Unregistered, detached and then released, in that order, so that a reference the host keeps can
// no longer reach this window.
void X11Window::stopTimer ()
{
	if (!idleTimer)
		return;
	runLoop->unregisterTimer (idleTimer);
	idleTimer->detach ();
	idleTimer->release ();
	idleTimer = nullptr;
}

// captured records what was asked for, not whether the server granted the grab.
void X11Window::setMouseCapture (bool capture)
{
	if (capture == captured || windowGone)
		return;
	captured = capture;
	// A refused grab only means that another client holds the pointer; the
	// implicit grab of the press still keeps the drag's events coming.
	if (capture)
		xcb_discard_reply (display.connection, grabPointerNoWait (display.connection, window));
	else
		xcb_ungrab_pointer (display.connection, XCB_CURRENT_TIME);
	xcb_flush (display.connection);
}

// Any earlier popup is dropped first. The popup's own grab takes over the pointer, so the window
// no longer counts as capturing it.
void X11Window::popupList (const std::vector<std::string>& entries, int marked, const PixelRect& anchor,
                           std::function<void (int chosen)> chosen)
{
	dropPopup ();
	if (windowGone)
		return;
	captured = false;
	popup = std::make_unique<X11Popup> (display, window, entries, marked, anchor);
	popupChosen = std::move (chosen);
}

void X11Window::closePopup () { dropPopup (); }

void X11Window::dropPopup ()
{
	popup.reset ();
	popupChosen = nullptr;
}

// The index is read and the callback moved out before dropPopup clears them both. The callback
// runs after the popup is gone, so it may even open a new one.
void X11Window::finishPopup (X11Popup::Outcome outcome)
{
	if (outcome == X11Popup::Outcome::Open || !popup)
		return;
	const int chosen = popup->chosenIndex ();
	auto callback = std::move (popupChosen);
	dropPopup ();
	// Last: the choice may resize or repaint this window.
	if (outcome == X11Popup::Outcome::Chosen && callback)
		callback (chosen);
}

// Keysyms come perKey to a keycode, starting at min_keycode, so keysym i belongs to keycode first
// + i / perKey. With perKey 7, first 8 and Escape at index 63, the keycode is 17. Every keycode
// that carries Escape at any level is kept.
void X11Window::pollKeyboardMapping ()
{
	if (!keyboardPending)
		return;
	void* reply = nullptr;
	xcb_generic_error_t* error = nullptr;
	if (!xcb_poll_for_reply (display.connection, keyboardRequest, &reply, &error))
		return;
	keyboardPending = false;
	if (auto* mapping = static_cast<xcb_get_keyboard_mapping_reply_t*> (reply))
	{
		const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms (mapping);
		const int count = xcb_get_keyboard_mapping_keysyms_length (mapping);
		const int perKey = std::max<int> (1, mapping->keysyms_per_keycode);
		const int first = xcb_get_setup (display.connection)->min_keycode;
		for (int i = 0; i < count; ++i)
			if (symbols[i] == kEscapeKeysym)
				display.escapeKeys.push_back (static_cast<xcb_keycode_t> (first + i / perKey));
	}
	std::free (reply);
	std::free (error);
}

void X11Window::processEvents ()
{
	// Unregistering the handler keeps the host from calling here endlessly. windowGone stops every
	// later request.
	if (xcb_connection_has_error (display.connection))
	{
		// The server is gone: the descriptor would stay readable for ever.
		if (connectionHandler)
		{
			runLoop->unregisterEventHandler (connectionHandler);
			connectionHandler->detach ();
			connectionHandler->release ();
			connectionHandler = nullptr;
		}
		windowGone = true;
		return;
	}
	// Everything the server sent so far, without waiting for more. Painting
	// may wait for replies of cairo's requests, and xcb then queues events
	// that arrive meanwhile: the descriptor would not tell of those, so the
	// queue is drained again until a round finds nothing. After each call
	// into the client, nothing of this window is touched if it is gone.
	const auto stillOpen = alive;
	// At most 16 rounds, so a steady stream of events cannot keep the host's run loop here;
	// whatever is left waits for the next call.
	for (int round = 0; round < 16; ++round)
	{
		bool any = false;
		while (xcb_generic_event_t* event = xcb_poll_for_event (display.connection))
		{
			any = true;
			dispatch (*event);
			std::free (event);
			if (!*stillOpen)
				return;
		}
		pollKeyboardMapping ();
		if (popup)
			finishPopup (popup->poll ());
		if (!*stillOpen)
			return;
		// Stops when a round brought no event and nothing is waiting to be painted.
		if (!any && dirty.empty ())
			break;
		paintDirty ();
		if (!*stillOpen)
			return;
	}
}

void X11Window::dispatch (const xcb_generic_event_t& event)
{
	// A response type of 0 marks an X error; errors are only counted.
	if (event.response_type == 0)
	{
		++errorsSeen;
		return;
	}
	// The popup sees every event first, and whatever it claims never reaches the client.
	if (popup)
	{
		X11Popup::Outcome outcome = X11Popup::Outcome::Open;
		if (popup->handleEvent (event, outcome))
		{
			finishPopup (outcome);
			return;
		}
	}
	switch (event.response_type & 0x7f)
	{
		case XCB_EXPOSE:
		{
			const auto& expose = reinterpret_cast<const xcb_expose_event_t&> (event);
			if (expose.window == window)
				addDirty ({expose.x, expose.y, expose.width, expose.height});
			break;
		}
		case XCB_BUTTON_PRESS:
		{
			const auto& press = reinterpret_cast<const xcb_button_press_event_t&> (event);
			if (press.event == window)
				buttonPress (press);
			break;
		}
		case XCB_BUTTON_RELEASE:
		{
			const auto& release = reinterpret_cast<const xcb_button_release_event_t&> (event);
			// Releases of button 4 and higher are dropped, because wheel steps are handled on the
			// press alone.
			if (release.event != window || release.detail >= 4)
				break;
			client.onMouseUp ({static_cast<double> (release.event_x), static_cast<double> (release.event_y),
			                   buttonOf (release.detail), modifiersOf (release.state)});
			break;
		}
		case XCB_MOTION_NOTIFY:
		{
			const auto& motion = reinterpret_cast<const xcb_motion_notify_event_t&> (event);
			if (motion.event == window)
				client.onMouseMove ({static_cast<double> (motion.event_x), static_cast<double> (motion.event_y),
				                     heldButton (motion.state), modifiersOf (motion.state)});
			break;
		}
		case XCB_FOCUS_IN:
		case XCB_FOCUS_OUT:
		{
			const auto& focus = reinterpret_cast<const xcb_focus_in_event_t&> (event);
			// Pointer-only focus crossings are not keyboard focus.
			if (focus.event == window && focus.detail != XCB_NOTIFY_DETAIL_POINTER)
				client.onFocus ((event.response_type & 0x7f) == XCB_FOCUS_IN);
			break;
		}
		case XCB_DESTROY_NOTIFY:
		{
			// The host destroyed the parent, and with it this window: no
			// request may name it any more.
			if (reinterpret_cast<const xcb_destroy_notify_event_t&> (event).window == window)
			{
				windowGone = true;
				// Pending paints and the popup are dropped with the window, since they would send
				// requests naming it.
				dirty.clear ();
				dropPopup ();
			}
			break;
		}
		default:
			break;
	}
}

void X11Window::buttonPress (const xcb_button_press_event_t& press)
{
	const MouseEvent mouse {static_cast<double> (press.event_x), static_cast<double> (press.event_y),
	                        buttonOf (press.detail), modifiersOf (press.state)};
	// Button 4 is one step up (+1) and button 5 one step down (-1).
	if (press.detail == 4 || press.detail == 5)
	{
		client.onMouseWheel (mouse, press.detail == 4 ? 1.0 : -1.0);
		return;
	}
	// Buttons above 5 are ignored.
	if (press.detail > 5)
		return;
	// A press counts as a double click only if the previous press could start one, used the same
	// button, came at most 400 ms earlier and landed at most 4 pixels away on each axis. A press
	// at t = 1000 at (10, 10), followed by one at t = 1300 at (12, 13), is a double click.
	const bool isDouble = pressCanDouble && press.detail == lastPressButton &&
	                      press.time - lastPressTime <= kDoubleClickMilliseconds &&
	                      std::abs (press.event_x - lastPressX) <= kDoubleClickDistance &&
	                      std::abs (press.event_y - lastPressY) <= kDoubleClickDistance;
	lastPressTime = press.time;
	lastPressX = press.event_x;
	lastPressY = press.event_y;
	lastPressButton = press.detail;
	// A third press starts counting afresh rather than make a second double click.
	pressCanDouble = !isDouble;
	if (isDouble)
		client.onDoubleClick (mouse);
	else
		client.onMouseDown (mouse);
}

// Clips the rectangle to the window, then absorbs every stored rectangle that touches it. The scan
// restarts after each merge, because the grown rectangle may now touch one it had already passed.
void X11Window::addDirty (const PixelRect& rect)
{
	PixelRect merged = intersection (rect, {0, 0, width, height});
	if (merged.empty ())
		return;
	// Parts that meet are painted as one; apart, each is painted alone.
	for (auto it = dirty.begin (); it != dirty.end ();)
	{
		if (touches (*it, merged))
		{
			merged = boundingUnion (merged, *it);
			dirty.erase (it);
			it = dirty.begin ();
		}
		else
			++it;
	}
	dirty.push_back (merged);
}

void X11Window::paintDirty ()
{
	// Nothing can be painted in these cases, so the pending parts are discarded rather than kept
	// for later.
	if (dirty.empty () || windowGone || !backBuffer || cairo_surface_status (backBuffer.get ()) != CAIRO_STATUS_SUCCESS)
	{
		dirty.clear ();
		return;
	}
	// The parts are moved out, so that invalidations the client makes during onPaint collect in a
	// fresh list and are painted in processEvents' next round.
	const auto parts = std::move (dirty);
	dirty.clear ();
	const auto stillOpen = alive;
	cairo_t* buffer = cairo_create (backBuffer.get ());
	cairo_t* target = cairo_create (windowSurface.get ());
	// SOURCE copies the back buffer's pixels over the window's instead of blending with them.
	cairo_set_operator (target, CAIRO_OPERATOR_SOURCE);
	for (const auto& part : parts)
	{
		// Save and restore around each part, so that one part's clip and drawing state does not
		// leak into the next.
		cairo_save (buffer);
		CairoPainter painter (buffer, bitmaps);
		painter.setClip (part);
		client.onPaint (painter, part);
		if (!*stillOpen)
		{
			cairo_destroy (buffer);
			cairo_destroy (target);
			return;
		}
		cairo_restore (buffer);
		// Flushed so that the image holds everything onPaint drew before it serves as the copy's
		// source.
		cairo_surface_flush (backBuffer.get ());

		cairo_set_source_surface (target, backBuffer.get (), 0, 0);
		// Only the part just painted is copied to the window.
		cairo_rectangle (target, part.x, part.y, part.width, part.height);
		cairo_fill (target);
	}
	cairo_destroy (buffer);
	cairo_destroy (target);
	cairo_surface_flush (windowSurface.get ());
	xcb_flush (display.connection);
}

} // namespace mirvant::editor
