#include "editor/platform/windows/win32window.h"

#include "editor/platform/windows/backendcount.h"
#include "editor/platform/windows/directwritefonts.h"
#include "editor/platform/windows/windowsservices.h"

#include <d2d1.h>
#include <windowsx.h>

#include <cwchar>

namespace mirvant::editor {

namespace {

constexpr UINT_PTR kIdleTimer = 1;
// Asks the window to open the popup list from its own message loop.
constexpr UINT kShowPopupMessage = WM_APP + 1;
// More invalid rectangles than this are painted as one.
constexpr DWORD kMaxPaintRects = 16;

int openWindows = 0;
wchar_t className[64] = L"";

// One window class per copy of the module (two plug-ins built from this
// library may be loaded at once), registered while a window is open: after
// the module is unloaded no class may point at its window procedure.
bool registerClass (WNDPROC procedure)
{
	if (openWindows++ > 0)
		return true;
	const HMODULE module = moduleInstance ();
	std::swprintf (className, sizeof className / sizeof className[0], L"TamsirelEditor%p", static_cast<void*> (module));
	WNDCLASSEXW windowClass {};
	windowClass.cbSize = sizeof windowClass;
	windowClass.style = CS_DBLCLKS; // double-clicks arrive as such
	windowClass.lpfnWndProc = procedure;
	windowClass.hInstance = module;
	windowClass.hCursor = LoadCursorW (nullptr, IDC_ARROW);
	windowClass.lpszClassName = className;
	if (!RegisterClassExW (&windowClass))
	{
		--openWindows;
		return false;
	}
	countCreated (BackEndObject::WindowClass);
	return true;
}

void unregisterClass ()
{
	if (--openWindows > 0)
		return;
	UnregisterClassW (className, moduleInstance ());
	countReleased (BackEndObject::WindowClass);
}

unsigned modifiers (WPARAM keyState)
{
	unsigned held = kModifierNone;
	if (keyState & MK_SHIFT)
		held |= kModifierShift;
	if (keyState & MK_CONTROL)
		held |= kModifierControl;
	if (GetKeyState (VK_MENU) < 0)
		held |= kModifierAlt;
	return held;
}

MouseEvent mouseEvent (LPARAM position, WPARAM keyState, MouseButton button)
{
	MouseEvent event;
	event.x = GET_X_LPARAM (position);
	event.y = GET_Y_LPARAM (position);
	event.button = button;
	event.modifiers = modifiers (GET_KEYSTATE_WPARAM (keyState));
	return event;
}

MouseButton buttonOf (UINT message)
{
	switch (message)
	{
		case WM_LBUTTONDOWN:
		case WM_LBUTTONUP:
		case WM_LBUTTONDBLCLK:
			return MouseButton::Left;
		case WM_RBUTTONDOWN:
		case WM_RBUTTONUP:
		case WM_RBUTTONDBLCLK:
			return MouseButton::Right;
		case WM_MBUTTONDOWN:
		case WM_MBUTTONUP:
		case WM_MBUTTONDBLCLK:
			return MouseButton::Middle;
		default:
			return MouseButton::None;
	}
}

// The invalid rectangles of the window, read before BeginPaint validates them.
std::vector<PixelRect> invalidRects (HWND window)
{
	std::vector<PixelRect> rects;
	HRGN region = CreateRectRgn (0, 0, 0, 0);
	if (!region)
		return rects;
	if (GetUpdateRgn (window, region, FALSE) > NULLREGION)
	{
		const DWORD size = GetRegionData (region, 0, nullptr);
		std::vector<unsigned char> buffer (size);
		auto* data = reinterpret_cast<RGNDATA*> (buffer.data ());
		if (size >= sizeof (RGNDATAHEADER) && GetRegionData (region, size, data) == size)
		{
			const RECT& bound = data->rdh.rcBound;
			if (data->rdh.nCount > kMaxPaintRects)
				rects.push_back ({bound.left, bound.top, bound.right - bound.left, bound.bottom - bound.top});
			else
			{
				const auto* rect = reinterpret_cast<const RECT*> (data->Buffer);
				for (DWORD i = 0; i < data->rdh.nCount; ++i)
					rects.push_back ({rect[i].left, rect[i].top, rect[i].right - rect[i].left,
					                  rect[i].bottom - rect[i].top});
			}
		}
	}
	DeleteObject (region);
	return rects;
}

} // namespace

Win32Window::Win32Window (PlatformWindowClient& windowClient, std::shared_ptr<ImageStore> images)
: client (windowClient), painter (std::move (images))
{
}

std::unique_ptr<Win32Window> Win32Window::create (HWND parent, PlatformWindowClient& client, int width, int height,
                                                  std::shared_ptr<ImageStore> images)
{
	if (!parent || !IsWindow (parent) || width <= 0 || height <= 0)
		return nullptr;
	if (!registerClass (&Win32Window::windowProc))
		return nullptr;
	std::unique_ptr<Win32Window> made (new Win32Window (client, std::move (images)));
	made->window = CreateWindowExW (0, className, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0,
	                                0, width, height, parent, nullptr, moduleInstance (), made.get ());
	if (!made->window)
	{
		made.reset (); // its destructor gives the class back
		return nullptr;
	}
	countCreated (BackEndObject::Window);
	return made;
}

Win32Window::~Win32Window ()
{
	*alive = false;
	if (trackingMenu)
		EndMenu ();
	if (window)
	{
		// No message reaches the client from here on.
		SetWindowLongPtrW (window, GWLP_USERDATA, 0);
		captureHeld = false;
		if (GetCapture () == window)
			ReleaseCapture ();
		const HWND destroyed = window;
		forgetWindow ();
		DestroyWindow (destroyed);
	}
	painter.releaseTargetObjects ();
	unregisterClass ();
}

LRESULT CALLBACK Win32Window::windowProc (HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
	if (message == WM_NCCREATE)
	{
		const auto* create = reinterpret_cast<const CREATESTRUCTW*> (lParam);
		SetWindowLongPtrW (hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR> (create->lpCreateParams));
	}
	auto* self = reinterpret_cast<Win32Window*> (GetWindowLongPtrW (hwnd, GWLP_USERDATA));
	if (!self || message == WM_NCCREATE)
		return DefWindowProcW (hwnd, message, wParam, lParam);
	return self->handle (message, wParam, lParam);
}

LRESULT Win32Window::handle (UINT message, WPARAM wParam, LPARAM lParam)
{
	switch (message)
	{
		case WM_PAINT:
			paint ();
			return 0;
		case WM_ERASEBKGND:
			return 1; // the editor paints every pixel itself
		case WM_SIZE:
			if (renderTarget)
				renderTarget->Resize (D2D1::SizeU (LOWORD (lParam), HIWORD (lParam)));
			return 0;
		case WM_TIMER:
			if (wParam == kIdleTimer)
				client.onTimer ();
			return 0;
		case WM_LBUTTONDOWN:
		case WM_RBUTTONDOWN:
		case WM_MBUTTONDOWN:
			SetFocus (window);
			client.onMouseDown (mouseEvent (lParam, wParam, buttonOf (message)));
			return 0;
		case WM_LBUTTONDBLCLK:
		case WM_RBUTTONDBLCLK:
		case WM_MBUTTONDBLCLK:
			// Windows sends down, up, double-click, up: the second press is
			// the double-click alone.
			client.onDoubleClick (mouseEvent (lParam, wParam, buttonOf (message)));
			return 0;
		case WM_LBUTTONUP:
		case WM_RBUTTONUP:
		case WM_MBUTTONUP:
			client.onMouseUp (mouseEvent (lParam, wParam, buttonOf (message)));
			return 0;
		case WM_MOUSEMOVE:
			client.onMouseMove (mouseEvent (lParam, wParam, MouseButton::None));
			return 0;
		case WM_MOUSEWHEEL:
		{
			// The wheel message carries screen coordinates.
			POINT point {GET_X_LPARAM (lParam), GET_Y_LPARAM (lParam)};
			ScreenToClient (window, &point);
			MouseEvent event;
			event.x = point.x;
			event.y = point.y;
			event.modifiers = modifiers (GET_KEYSTATE_WPARAM (wParam));
			client.onMouseWheel (event, GET_WHEEL_DELTA_WPARAM (wParam) / static_cast<double> (WHEEL_DELTA));
			return 0;
		}
		case WM_CAPTURECHANGED:
			// Another window took the mouse in the middle of a drag (a dialog,
			// the task switcher): no button-up will come, so the drag ends
			// here and the host's edit is closed.
			if (captureHeld && reinterpret_cast<HWND> (lParam) != window)
			{
				captureHeld = false;
				POINT point {GET_X_LPARAM (GetMessagePos ()), GET_Y_LPARAM (GetMessagePos ())};
				ScreenToClient (window, &point);
				MouseEvent event;
				event.x = point.x;
				event.y = point.y;
				event.button = MouseButton::Left;
				client.onMouseUp (event);
			}
			return 0;
		case WM_SETFOCUS:
			client.onFocus (true);
			return 0;
		case WM_KILLFOCUS:
			client.onFocus (false);
			return 0;
		case kShowPopupMessage:
			showPopup ();
			return 0;
		case WM_NCDESTROY:
			// The host destroyed its window, and this one with it, before it
			// removed the editor: nothing of the window may be used again.
			forgetWindow ();
			return 0;
		default:
			return DefWindowProcW (window, message, wParam, lParam);
	}
}

void Win32Window::paint ()
{
	const std::vector<PixelRect> dirty = invalidRects (window);
	PAINTSTRUCT paintStruct {};
	BeginPaint (window, &paintStruct);
	if (!renderTarget)
	{
		RECT area {};
		GetClientRect (window, &area);
		ID2D1Factory* factory = direct2DFactory ();
		// Hardware when the system has it, else software (WARP).
		const auto properties = D2D1::RenderTargetProperties (
		    D2D1_RENDER_TARGET_TYPE_DEFAULT,
		    D2D1::PixelFormat (DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED), 96.0f, 96.0f);
		// The last picture stays in the target, so a paint may cover only the
		// invalid parts.
		const auto hwndProperties = D2D1::HwndRenderTargetProperties (
		    window, D2D1::SizeU (static_cast<UINT32> (area.right), static_cast<UINT32> (area.bottom)),
		    D2D1_PRESENT_OPTIONS_RETAIN_CONTENTS);
		if (factory && SUCCEEDED (factory->CreateHwndRenderTarget (properties, hwndProperties, renderTarget.put ())))
			countCreated (BackEndObject::RenderTarget);
		else
			renderTarget.reset ();
	}
	if (renderTarget && !dirty.empty ())
	{
		renderTarget->BeginDraw ();
		painter.beginPaint (renderTarget.get ());
		for (const PixelRect& rect : dirty)
		{
			painter.setClip (rect);
			client.onPaint (painter, rect);
		}
		painter.endPaint ();
		if (renderTarget->EndDraw () == static_cast<HRESULT> (D2DERR_RECREATE_TARGET))
		{
			// The device went (driver update, remote session): start again.
			releaseRenderTarget ();
			InvalidateRect (window, nullptr, FALSE);
		}
	}
	EndPaint (window, &paintStruct);
}

void Win32Window::forgetWindow ()
{
	stopTimer ();
	releaseRenderTarget ();
	pendingPopup.reset ();
	window = nullptr;
	countReleased (BackEndObject::Window);
}

void Win32Window::releaseRenderTarget ()
{
	painter.releaseTargetObjects ();
	if (renderTarget)
	{
		renderTarget.reset ();
		countReleased (BackEndObject::RenderTarget);
	}
}

void Win32Window::setSize (int width, int height)
{
	if (window && width > 0 && height > 0)
		SetWindowPos (window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Window::invalidate (const PixelRect& rect)
{
	if (!window || rect.empty ())
		return;
	const RECT area {rect.x, rect.y, rect.right (), rect.bottom ()};
	InvalidateRect (window, &area, FALSE);
}

void Win32Window::startTimer (int periodMilliseconds)
{
	// SetTimer with the same id replaces the running timer. Without a window
	// it would make a timer of the thread: none then.
	if (window && SetTimer (window, kIdleTimer, static_cast<UINT> (periodMilliseconds > 0 ? periodMilliseconds : 1), nullptr)
	    && !timerRunning)
	{
		timerRunning = true;
		countCreated (BackEndObject::Timer);
	}
}

void Win32Window::stopTimer ()
{
	if (!timerRunning)
		return;
	KillTimer (window, kIdleTimer);
	timerRunning = false;
	countReleased (BackEndObject::Timer);
}

void Win32Window::setMouseCapture (bool captured)
{
	if (!window)
		return;
	// Cleared before the release, so letting go on the editor's own request
	// reports nothing back.
	captureHeld = captured;
	if (captured)
		SetCapture (window);
	else if (GetCapture () == window)
		ReleaseCapture ();
}

void Win32Window::popupList (const std::vector<std::string>& entries, int marked, const PixelRect& anchor,
                             std::function<void (int chosen)> chosen)
{
	closePopup ();
	if (!window)
		return;
	pendingPopup = std::make_unique<PendingPopup> (PendingPopup {entries, marked, anchor, std::move (chosen)});
	PostMessageW (window, kShowPopupMessage, 0, 0);
}

void Win32Window::closePopup ()
{
	pendingPopup.reset ();
	if (trackingMenu)
		EndMenu ();
}

void Win32Window::showPopup ()
{
	if (!pendingPopup || trackingMenu)
		return;
	const std::unique_ptr<PendingPopup> popup = std::move (pendingPopup);
	HMENU menu = CreatePopupMenu ();
	if (!menu)
		return;
	countCreated (BackEndObject::Menu);
	for (size_t i = 0; i < popup->entries.size (); ++i)
	{
		const UINT flags = MF_STRING | (static_cast<int> (i) == popup->marked ? MF_CHECKED : MF_UNCHECKED);
		AppendMenuW (menu, flags, i + 1, widen (popup->entries[i]).c_str ());
	}
	POINT below {popup->anchor.x, popup->anchor.bottom ()};
	ClientToScreen (window, &below);

	// The menu runs its own message loop until it closes; the editor may be
	// closed meanwhile, so nothing of this object is touched after it unless
	// the window is still alive.
	const std::shared_ptr<bool> stillAlive = alive;
	trackingMenu = true;
	const int command = TrackPopupMenu (menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN | TPM_TOPALIGN, below.x,
	                                    below.y, 0, window, nullptr);
	DestroyMenu (menu);
	countReleased (BackEndObject::Menu);
	if (!*stillAlive)
		return;
	trackingMenu = false;
	// A popup asked for while this one was open replaces it: no choice.
	if (command > 0 && !pendingPopup && popup->chosen)
		popup->chosen (command - 1);
	else if (pendingPopup)
		PostMessageW (window, kShowPopupMessage, 0, 0);
}

} // namespace mirvant::editor
