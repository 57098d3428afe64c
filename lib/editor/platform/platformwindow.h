// The seam between the editor and a windowing system (X11 + cairo on Linux,
// Win32 + Direct2D on Windows). Above it live the views, binding, zoom,
// hit-testing and gestures; below it one small window per open editor.
// A test double of PlatformWindow lets every view behaviour run without a
// windowing system.
#pragma once

#include "editor/platform/painter.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mirvant::editor {

enum ModifierKeys : unsigned
{
	kModifierNone = 0,
	kModifierShift = 1u << 0,
	kModifierControl = 1u << 1,
	kModifierAlt = 1u << 2,
};

enum class MouseButton
{
	None,
	Left,
	Middle,
	Right,
};

// A mouse event in device pixels of the window, with the modifier keys held.
struct MouseEvent
{
	double x = 0.0;
	double y = 0.0;
	MouseButton button = MouseButton::None;
	unsigned modifiers = kModifierNone;
};

// What a platform window tells the editor above it. All calls come on the
// UI thread, from the host's event loop, never from inside a call of the
// editor into the window.
class PlatformWindowClient
{
public:
	virtual ~PlatformWindowClient () = default;

	// Redraw `dirty` (device pixels); the painter is clipped to it.
	virtual void onPaint (Painter& painter, const PixelRect& dirty) = 0;

	virtual void onMouseDown (const MouseEvent& event) = 0;
	virtual void onMouseMove (const MouseEvent& event) = 0;
	virtual void onMouseUp (const MouseEvent& event) = 0;
	virtual void onDoubleClick (const MouseEvent& event) = 0;
	// `steps`: wheel notches, positive away from the user (up).
	virtual void onMouseWheel (const MouseEvent& event, double steps) = 0;
	virtual void onFocus (bool focused) = 0;

	// The idle timer (startTimer's period).
	virtual void onTimer () = 0;
};

class PlatformWindow
{
public:
	virtual ~PlatformWindow () = default;

	// The window's size in device pixels.
	virtual void setSize (int width, int height) = 0;
	// Ask for onPaint of this part soon; requests merge until the paint.
	virtual void invalidate (const PixelRect& rect) = 0;

	virtual void startTimer (int periodMilliseconds) = 0;
	virtual void stopTimer () = 0;

	// Keeps mouse events coming to this window while a drag is under way,
	// even when the pointer leaves it.
	virtual void setMouseCapture (bool captured) = 0;

	// Opens a popup list of `entries` below `anchor` (device pixels of this
	// window) with entry `marked` marked; -1 marks none. `chosen` is called
	// later, from the event loop, with the chosen index, or not at all when
	// the list is dismissed (Escape, a click outside). A second popup
	// replaces the first.
	virtual void popupList (const std::vector<std::string>& entries, int marked,
	                        const PixelRect& anchor, std::function<void (int chosen)> chosen) = 0;
	// Closes an open popup list without a choice.
	virtual void closePopup () = 0;
};

} // namespace mirvant::editor
