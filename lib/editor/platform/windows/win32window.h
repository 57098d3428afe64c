// The editor's window on Windows: a child of the host's HWND that paints the
// invalid parts on WM_PAINT through Direct2D, turns mouse, wheel and focus
// messages into the client's events, runs the idle timer with SetTimer and
// shows popup lists with TrackPopupMenu.
#pragma once

#include "editor/platform/platformwindow.h"
#include "editor/platform/windows/comref.h"
#include "editor/platform/windows/direct2dpainter.h"

#include <windows.h>

#include <memory>

struct ID2D1HwndRenderTarget;

namespace mirvant::editor {

class Win32Window : public PlatformWindow
{
public:
	// Null when the window cannot be made (no parent, no window station).
	static std::unique_ptr<Win32Window> create (HWND parent, PlatformWindowClient& client, int width, int height,
	                                            std::shared_ptr<ImageStore> images);
	~Win32Window () override;

	Win32Window (const Win32Window&) = delete;
	Win32Window& operator= (const Win32Window&) = delete;

	HWND handle () const { return window; }

	void setSize (int width, int height) override;
	void invalidate (const PixelRect& rect) override;
	void startTimer (int periodMilliseconds) override;
	void stopTimer () override;
	void setMouseCapture (bool captured) override;
	void popupList (const std::vector<std::string>& entries, int marked, const PixelRect& anchor,
	                std::function<void (int chosen)> chosen) override;
	void closePopup () override;

private:
	struct PendingPopup
	{
		std::vector<std::string> entries;
		int marked = -1; // -1: no entry checked
		PixelRect anchor;
		std::function<void (int)> chosen;
	};

	Win32Window (PlatformWindowClient& client, std::shared_ptr<ImageStore> images);

	static LRESULT CALLBACK windowProc (HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
	LRESULT handle (UINT message, WPARAM wParam, LPARAM lParam);
	void paint ();
	void showPopup ();
	void releaseRenderTarget ();
	// The window is gone: let go of what belonged to it, once.
	void forgetWindow ();

	PlatformWindowClient& client;
	Direct2DPainter painter;
	HWND window = nullptr;
	ComRef<ID2D1HwndRenderTarget> renderTarget;
	bool timerRunning = false;
	// The editor asked for the mouse and has not let it go.
	bool captureHeld = false;
	std::unique_ptr<PendingPopup> pendingPopup;
	bool trackingMenu = false;
	// Cleared when the window goes: a popup's modal loop may outlive it.
	std::shared_ptr<bool> alive = std::make_shared<bool> (true);
};

} // namespace mirvant::editor
