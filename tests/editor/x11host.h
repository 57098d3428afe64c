// The host's own X side: a connection of its own (Xlib), a top-level parent
// window at a known place on the screen (Xvfb has no window manager, so it
// stays where it is put), pixels read back with XGetImage, and the user's
// hand through XTest: pointer moves, clicks, drags, the wheel and keys.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

typedef struct _XDisplay Display;

namespace edtest {

struct Rgb
{
	int r = 0;
	int g = 0;
	int b = 0;
};

// Pixels read from the screen, rows top to bottom.
struct Capture
{
	int width = 0;
	int height = 0;
	std::vector<Rgb> pixels;
	const Rgb& at (int x, int y) const { return pixels[static_cast<std::size_t> (y) * width + x]; }
	bool savePng (const std::string& path) const;
};

// Makes X errors of every Xlib connection in this process recorded instead
// of fatal, as host applications do (JUCE does it for its own applications
// only, and uses atoms that Xvfb's missing window manager leaves as None).
void recordXErrors ();

class X11Host
{
public:
	X11Host ();
	~X11Host ();
	X11Host (const X11Host&) = delete;
	X11Host& operator= (const X11Host&) = delete;

	bool ok () const { return display != nullptr; }

	// A mapped top-level window at (x, y) of the screen.
	unsigned long createParent (int x, int y, int width, int height);
	void resizeParent (unsigned long window, int width, int height);
	void destroyWindow (unsigned long window);
	unsigned long rootWindow () const;
	// Requests of other connections (the editor's) reach the server in their
	// own time: asks the server again until `done` holds or the time is up.
	bool waitUntil (const std::function<bool ()>& done, int milliseconds = 2000);
	// The children of a window, as the server knows them.
	std::vector<unsigned long> children (unsigned long window);
	std::string propertyAtomName (unsigned long window, const char* property);
	std::vector<long> cardinalProperty (unsigned long window, const char* property);

	Capture grab (unsigned long window, int x, int y, int width, int height);
	Capture grabScreen (int x, int y, int width, int height);

	// XTest input in screen coordinates; each call is sent at once. `delay`
	// makes the server wait that many milliseconds before the event.
	void moveTo (int x, int y);
	void buttonDown (int button, unsigned long delay = 0);
	void buttonUp (int button, unsigned long delay = 0);
	void click (int button = 1, unsigned long delay = 0);
	void keyDown (unsigned long keysym);
	void keyUp (unsigned long keysym);
	void sync ();
	// Whether this connection can grab the pointer now (no one else holds it).
	bool pointerIsFree ();
	// Gives the keyboard focus to a window, as a host does on a click.
	void focus (unsigned long window);
	// Holds the pointer as a host's own menu would, until released.
	bool holdPointer ();
	void releasePointer ();

	// X errors this connection received (they are recorded, not fatal).
	int errors () const;

	Display* display = nullptr;
};

} // namespace edtest
