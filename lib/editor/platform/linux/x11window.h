// The editor's window on Linux: a child of the host's X11 parent window on
// an X connection of its own, driven by the host's Linux::IRunLoop alone
// (the connection's descriptor and timers: no thread, no waiting on the
// server). It paints through a back buffer: expose and invalidation make
// the client repaint only the invalid part into an image, which is then
// copied to the window in one piece.
//
// X errors (a parent window that vanished, say) come back on the connection
// as events; they are counted and otherwise ignored, and no Xlib error
// handler is involved.
#pragma once

#include "editor/platform/linux/bitmapcache.h"
#include "editor/platform/linux/runloophandlers.h"
#include "editor/platform/linux/x11popup.h"
#include "editor/platform/platformwindow.h"

#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/gui/iplugview.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace mirvant::editor {

class X11Window final : public PlatformWindow
{
public:
	// A window of width x height inside `parent`, or null (nothing left
	// behind) when no display can be opened or the parent does not exist.
	static std::unique_ptr<X11Window> open (std::uint32_t parent, Steinberg::Linux::IRunLoop& runLoop,
	                                        PlatformWindowClient& client, int width, int height);
	~X11Window () override;

	void setSize (int width, int height) override;
	void invalidate (const PixelRect& rect) override;
	void startTimer (int periodMilliseconds) override;
	void stopTimer () override;
	void setMouseCapture (bool captured) override;
	void popupList (const std::vector<std::string>& entries, int marked, const PixelRect& anchor,
	                std::function<void (int chosen)> chosen) override;
	void closePopup () override;

	std::uint32_t windowId () const { return window; }
	const BitmapCache& bitmapCache () const { return bitmaps; }

private:
	X11Window (Steinberg::Linux::IRunLoop& runLoop, PlatformWindowClient& client);
	bool create (std::uint32_t parent, int width, int height);
	void processEvents ();
	void dispatch (const xcb_generic_event_t& event);
	void buttonPress (const xcb_button_press_event_t& press);
	void addDirty (const PixelRect& rect);
	void paintDirty ();
	void resizeBuffers ();
	void pollKeyboardMapping ();
	void finishPopup (X11Popup::Outcome outcome);
	void dropPopup ();

	Steinberg::IPtr<Steinberg::Linux::IRunLoop> runLoop;
	PlatformWindowClient& client;
	X11Display display;
	xcb_window_t window = 0;
	int width = 0;
	int height = 0;
	bool windowGone = false;
	bool captured = false;

	RunLoopHandler* connectionHandler = nullptr;
	RunLoopHandler* idleTimer = nullptr;

	BitmapCache bitmaps;
	SurfacePtr backBuffer;
	SurfacePtr windowSurface;
	std::vector<PixelRect> dirty;

	xcb_timestamp_t lastPressTime = 0;
	int lastPressX = 0;
	int lastPressY = 0;
	xcb_button_t lastPressButton = 0;
	bool pressCanDouble = false;

	unsigned int keyboardRequest = 0;
	bool keyboardPending = false;

	std::unique_ptr<X11Popup> popup;
	std::function<void (int)> popupChosen;
	// False once the window is gone: a client call may close the editor (and
	// so this window) from inside an event this window is still handling.
	std::shared_ptr<bool> alive = std::make_shared<bool> (true);
};

// How many X errors the editor's connections received in this process.
int x11ErrorCount ();

} // namespace mirvant::editor
