/*
 * Gives the tests their own Xlib connection to the X server. Through it they create, resize and
 * destroy top-level windows, read the window tree and properties, read pixels back into a Capture,
 * and send input with XTest. Calls that change server state end with XSync, so the server has
 * handled them before the test looks; input calls only flush. X errors go to a process-wide
 * counter through the installed handler instead of ending the program. The connection opened in
 * the constructor is owned and closed by the destructor, and the other methods assume `ok()`.
 */
#include "x11host.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <cairo.h>
#include <unistd.h>

namespace edtest {

namespace {

// Shared by every connection in the process, so errors() reports the total across all of them, not
// just one host's.
int recordedErrors = 0;

// Only this test program's own connection comes here; the editor uses xcb
// and never sees this handler.
int recordError (Display*, XErrorEvent*)
{
	// Returning normally keeps the program running instead of Xlib's default handler, which exits.
	++recordedErrors;
	return 0;
}

} // namespace

// Replaces the handler for every Xlib connection in the process.
void recordXErrors () { XSetErrorHandler (&recordError); }

bool Capture::savePng (const std::string& path) const
{
	// RGB24 stores each pixel as a 32-bit word with the top byte unused, so (255, 0, 0) is packed
	// as 0x00FF0000. Rows are addressed through `stride` because cairo may pad them.
	cairo_surface_t* image = cairo_image_surface_create (CAIRO_FORMAT_RGB24, width, height);
	unsigned char* data = cairo_image_surface_get_data (image);
	const int stride = cairo_image_surface_get_stride (image);
	for (int y = 0; y < height; ++y)
		for (int x = 0; x < width; ++x)
		{
			const Rgb& p = at (x, y);
			auto* out = reinterpret_cast<std::uint32_t*> (data + y * stride) + x;
			*out = (static_cast<std::uint32_t> (p.r) << 16) | (static_cast<std::uint32_t> (p.g) << 8) |
			       static_cast<std::uint32_t> (p.b);
		}
	// cairo must be told that its pixel data was written directly before it reads it for the PNG.
	cairo_surface_mark_dirty (image);
	const bool written = cairo_surface_write_to_png (image, path.c_str ()) == CAIRO_STATUS_SUCCESS;
	cairo_surface_destroy (image);
	return written;
}

X11Host::X11Host ()
{
	// A null name opens the display named by DISPLAY. The error handler is installed only once a
	// connection exists.
	display = XOpenDisplay (nullptr);
	if (display)
		recordXErrors ();
}

X11Host::~X11Host ()
{
	if (display)
		XCloseDisplay (display);
}

int X11Host::errors () const { return recordedErrors; }

unsigned long X11Host::rootWindow () const { return DefaultRootWindow (display); }

unsigned long X11Host::createParent (int x, int y, int width, int height)
{
	XSetWindowAttributes attributes {};
	// The black background is what shows wherever no child covers the parent, and the tests check
	// for it.
	attributes.background_pixel = BlackPixel (display, DefaultScreen (display));
	const Window window = XCreateWindow (display, DefaultRootWindow (display), x, y, static_cast<unsigned> (width),
	                                     static_cast<unsigned> (height), 0, CopyFromParent, InputOutput,
	                                     CopyFromParent, CWBackPixel, &attributes);
	XMapWindow (display, window);
	// Syncing ensures the server has created the window and handled the map request before another
	// connection is given it as a parent.
	XSync (display, False);
	return window;
}

void X11Host::resizeParent (unsigned long window, int width, int height)
{
	XResizeWindow (display, window, static_cast<unsigned> (width), static_cast<unsigned> (height));
	XSync (display, False);
}

void X11Host::destroyWindow (unsigned long window)
{
	XDestroyWindow (display, window);
	XSync (display, False);
}

bool X11Host::waitUntil (const std::function<bool ()>& done, int milliseconds)
{
	// Checks `done` every 5 ms. `waited` counts only the sleeps, so time spent in `done` stretches
	// the real wait: 2000 allows up to 400 sleeps.
	for (int waited = 0; !done (); waited += 5)
	{
		if (waited >= milliseconds)
			return false;
		usleep (5000);
	}
	return true;
}

std::vector<unsigned long> X11Host::children (unsigned long window)
{
	Window root = 0, parent = 0;
	Window* list = nullptr;
	unsigned count = 0;
	std::vector<unsigned long> result;
	// If XQueryTree fails the result is empty, and `list` may be null when there are no children.
	if (XQueryTree (display, window, &root, &parent, &list, &count))
	{
		result.assign (list, list + count);
		if (list)
			XFree (list);
	}
	return result;
}

std::vector<long> X11Host::cardinalProperty (unsigned long window, const char* property)
{
	// With only-if-exists set, an atom the server has never seen yields an empty result instead of
	// being created.
	const Atom atom = XInternAtom (display, property, True);
	std::vector<long> values;
	if (atom == None)
		return values;
	Atom type = None;
	int format = 0;
	unsigned long count = 0, after = 0;
	unsigned char* data = nullptr;
	if (XGetWindowProperty (display, window, atom, 0, 16, False, AnyPropertyType, &type, &format, &count, &after,
	                        &data) == Success &&
	    data)
	{
		// For format 32, Xlib returns the items as an array of long. Other formats yield an empty
		// vector. At most 16 items are read.
		if (format == 32)
			values.assign (reinterpret_cast<long*> (data), reinterpret_cast<long*> (data) + count);
		XFree (data);
	}
	return values;
}

// Returns the name of the property's type atom, not its value. The result is empty when the
// property or the atom does not exist.
std::string X11Host::propertyAtomName (unsigned long window, const char* property)
{
	const Atom atom = XInternAtom (display, property, True);
	if (atom == None)
		return {};
	Atom type = None;
	int format = 0;
	unsigned long count = 0, after = 0;
	unsigned char* data = nullptr;
	std::string name;
	if (XGetWindowProperty (display, window, atom, 0, 16, False, AnyPropertyType, &type, &format, &count, &after,
	                        &data) == Success &&
	    type != None)
	{
		char* typeName = XGetAtomName (display, type);
		name = typeName ? typeName : "";
		if (typeName)
			XFree (typeName);
	}
	// The data is freed even when the type is None.
	if (data)
		XFree (data);
	return name;
}

Capture X11Host::grab (unsigned long window, int x, int y, int width, int height)
{
	Capture capture;
	// The sync covers only this connection's requests. Drawing sent by other connections may still
	// be pending, so callers retry when they need it.
	XSync (display, False);
	XImage* image = XGetImage (display, window, x, y, static_cast<unsigned> (width), static_cast<unsigned> (height),
	                           AllPlanes, ZPixmap);
	// If XGetImage fails, the Capture comes back empty with a width of 0.
	if (!image)
		return capture;
	capture.width = width;
	capture.height = height;
	capture.pixels.resize (static_cast<std::size_t> (width) * height);
	for (int row = 0; row < height; ++row)
		for (int column = 0; column < width; ++column)
		{
			const unsigned long pixel = XGetPixel (image, column, row);
			// Each channel is masked and then shifted by a fixed 16 or 8 bits, which takes red in
			// bits 16–23 and green in bits 8–15.
			capture.pixels[static_cast<std::size_t> (row) * width + column] = {
			    static_cast<int> ((pixel & image->red_mask) >> 16), static_cast<int> ((pixel & image->green_mask) >> 8),
			    static_cast<int> (pixel & image->blue_mask)};
		}
	XDestroyImage (image);
	return capture;
}

Capture X11Host::grabScreen (int x, int y, int width, int height)
{
	return grab (DefaultRootWindow (display), x, y, width, height);
}

void X11Host::moveTo (int x, int y)
{
	// A screen of -1 means the current screen. XFlush sends the event without waiting for the
	// server.
	XTestFakeMotionEvent (display, -1, x, y, 0);
	XFlush (display);
}

void X11Host::buttonDown (int button, unsigned long delay)
{
	XTestFakeButtonEvent (display, static_cast<unsigned> (button), True, delay);
	XFlush (display);
}

void X11Host::buttonUp (int button, unsigned long delay)
{
	XTestFakeButtonEvent (display, static_cast<unsigned> (button), False, delay);
	XFlush (display);
}

// The delay applies only to the press; the release follows it at once.
void X11Host::click (int button, unsigned long delay)
{
	buttonDown (button, delay);
	buttonUp (button);
}

void X11Host::keyDown (unsigned long keysym)
{
	// The keysym is turned into a keycode using this server's keyboard mapping.
	XTestFakeKeyEvent (display, XKeysymToKeycode (display, keysym), True, 0);
	XFlush (display);
}

void X11Host::keyUp (unsigned long keysym)
{
	XTestFakeKeyEvent (display, XKeysymToKeycode (display, keysym), False, 0);
	XFlush (display);
}

void X11Host::sync () { XSync (display, False); }

bool X11Host::pointerIsFree ()
{
	// A successful grab proves that no other client holds the pointer. It is released at once, so
	// the probe leaves no grab behind.
	const int result = XGrabPointer (display, DefaultRootWindow (display), False, ButtonPressMask, GrabModeAsync,
	                                 GrabModeAsync, None, None, CurrentTime);
	if (result == GrabSuccess)
		XUngrabPointer (display, CurrentTime);
	XSync (display, False);
	return result == GrabSuccess;
}

void X11Host::focus (unsigned long window)
{
	// RevertToParent moves the focus to the parent if the focused window goes away.
	XSetInputFocus (display, window, RevertToParent, CurrentTime);
	XSync (display, False);
}

bool X11Host::holdPointer ()
{
	// Unlike pointerIsFree, the grab is kept until releasePointer.
	const int result = XGrabPointer (display, DefaultRootWindow (display), False, ButtonPressMask, GrabModeAsync,
	                                 GrabModeAsync, None, None, CurrentTime);
	XSync (display, False);
	return result == GrabSuccess;
}

void X11Host::releasePointer ()
{
	XUngrabPointer (display, CurrentTime);
	XSync (display, False);
}

} // namespace edtest
