// The editor's Win32 child window under Wine and Xvfb: what it is made as,
// what it paints, its timer, mouse, capture and popup list, and that opening
// and closing it a hundred times leaves no window and no object behind.
#include "check.h"
#include "messageloop.h"

#include "editor/platform/platformfactory.h"
#include "editor/platform/windows/backendcount.h"
#include "editor/platform/windows/win32window.h"
#include "editor/platform/windows/windowsservices.h"

#include <objbase.h>
#include <windowsx.h>

#include <cstdio>
#include <memory>
#include <string>

using namespace mirvant::editor;
using messageloop::duringMenu;
using messageloop::pump;

namespace {

struct Recorded
{
	std::vector<PixelRect> paints;
	std::vector<MouseEvent> downs, moves, ups, doubles, wheels;
	std::vector<double> wheelSteps;
	std::vector<bool> focus;
	int timerTicks = 0;
};

class RecordingClient : public PlatformWindowClient
{
public:
	Recorded seen;

	void onPaint (Painter& painter, const PixelRect& dirty) override
	{
		seen.paints.push_back (dirty);
		painter.fillRect (dirty, {20, 30, 40, 255});
	}
	void onMouseDown (const MouseEvent& event) override { seen.downs.push_back (event); }
	void onMouseMove (const MouseEvent& event) override { seen.moves.push_back (event); }
	void onMouseUp (const MouseEvent& event) override { seen.ups.push_back (event); }
	void onDoubleClick (const MouseEvent& event) override { seen.doubles.push_back (event); }
	void onMouseWheel (const MouseEvent& event, double steps) override
	{
		seen.wheels.push_back (event);
		seen.wheelSteps.push_back (steps);
	}
	void onFocus (bool focused) override { seen.focus.push_back (focused); }
	void onTimer () override { ++seen.timerTicks; }
};

HWND makeParent ()
{
	WNDCLASSW windowClass {};
	windowClass.lpfnWndProc = DefWindowProcW;
	windowClass.hInstance = GetModuleHandleW (nullptr);
	windowClass.lpszClassName = L"WindowTestHost";
	RegisterClassW (&windowClass);
	return CreateWindowExW (0, L"WindowTestHost", L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 900, 400, nullptr,
	                        nullptr, GetModuleHandleW (nullptr), nullptr);
}

std::unique_ptr<PlatformWindow> open (HWND parent, PlatformWindowClient& client, int width = 600, int height = 150)
{
	return createPlatformWindow (parent, Steinberg::kPlatformTypeHWND, nullptr, client, width, height);
}

HWND childOf (HWND parent)
{
	return GetWindow (parent, GW_CHILD);
}

void checkRefusals (HWND parent)
{
	RecordingClient client;
	CHECK (isPlatformTypeSupported (Steinberg::kPlatformTypeHWND));
	CHECK (!isPlatformTypeSupported (Steinberg::kPlatformTypeX11EmbedWindowID));
	CHECK (!isPlatformTypeSupported (nullptr));
	CHECK (!createPlatformWindow (parent, Steinberg::kPlatformTypeX11EmbedWindowID, nullptr, client, 600, 150));
	CHECK (!createPlatformWindow (parent, nullptr, nullptr, client, 600, 150));
	CHECK (!open (nullptr, client));
	CHECK (!open (reinterpret_cast<HWND> (0x12345678), client)); // no such window
	CHECK (childOf (parent) == nullptr);
	CHECK (liveBackEndObjects () == 0);
}

void checkWindowAndPaint (HWND parent)
{
	RecordingClient client;
	auto window = open (parent, client);
	if (!CHECK (window != nullptr))
		return;
	const HWND child = childOf (parent);
	CHECK (child != nullptr);
	CHECK (GetParent (child) == parent);
	CHECK ((GetWindowLongW (child, GWL_STYLE) & WS_CHILD) != 0);
	RECT area {};
	GetClientRect (child, &area);
	CHECK (area.right == 600 && area.bottom == 150);
	CHECK (liveBackEndObjects (BackEndObject::Window) == 1);

	pump (200);
	CHECK (!client.seen.paints.empty ());
	CHECK (liveBackEndObjects (BackEndObject::RenderTarget) == 1);
	int area0 = 0;
	for (const auto& rect : client.seen.paints)
		area0 += rect.width * rect.height;
	CHECK (area0 >= 600 * 150);

	// Only what was invalidated is painted again.
	client.seen.paints.clear ();
	window->invalidate ({10, 10, 20, 20});
	window->invalidate ({100, 50, 5, 5});
	window->invalidate ({}); // nothing
	pump (150);
	int painted = 0;
	for (const auto& rect : client.seen.paints)
	{
		painted += rect.width * rect.height;
		CHECK (intersection (rect, {10, 10, 20, 20}) == rect || intersection (rect, {100, 50, 5, 5}) == rect);
	}
	CHECK (painted == 400 + 25);

	window->setSize (700, 200);
	GetClientRect (child, &area);
	CHECK (area.right == 700 && area.bottom == 200);

	window.reset ();
	CHECK (!IsWindow (child));
	CHECK (liveBackEndObjects () == 0);
}

void checkTimer (HWND parent)
{
	RecordingClient client;
	auto window = open (parent, client);
	if (!CHECK (window != nullptr))
		return;
	window->startTimer (300);
	window->startTimer (300); // one timer, not two
	CHECK (liveBackEndObjects (BackEndObject::Timer) == 1);
	pump (1000);
	CHECK (client.seen.timerTicks >= 2 && client.seen.timerTicks <= 4);
	window->stopTimer ();
	const int ticks = client.seen.timerTicks;
	pump (500);
	CHECK (client.seen.timerTicks == ticks);
	CHECK (liveBackEndObjects (BackEndObject::Timer) == 0);
	window->startTimer (300);
	window.reset (); // a running timer goes with the window
	CHECK (liveBackEndObjects () == 0);
}

void checkMouse (HWND parent)
{
	RecordingClient client;
	auto window = open (parent, client);
	if (!CHECK (window != nullptr))
		return;
	const HWND child = childOf (parent);
	PostMessageW (child, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM (30, 40));
	PostMessageW (child, WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, MAKELPARAM (31, 20));
	PostMessageW (child, WM_LBUTTONUP, 0, MAKELPARAM (31, 20));
	PostMessageW (child, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM (5, 6));
	PostMessageW (child, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM (7, 8));
	POINT screen {30, 40};
	ClientToScreen (child, &screen);
	PostMessageW (child, WM_MOUSEWHEEL, MAKEWPARAM (0, WHEEL_DELTA), MAKELPARAM (screen.x, screen.y));
	PostMessageW (child, WM_MOUSEWHEEL, MAKEWPARAM (MK_SHIFT, static_cast<WORD> (-2 * WHEEL_DELTA)),
	              MAKELPARAM (screen.x, screen.y));
	pump (150);

	const Recorded& seen = client.seen;
	CHECK (seen.downs.size () == 2);
	if (seen.downs.size () == 2)
	{
		CHECK (seen.downs[0].x == 30 && seen.downs[0].y == 40);
		CHECK (seen.downs[0].button == MouseButton::Left && seen.downs[0].modifiers == kModifierShift);
		CHECK (seen.downs[1].button == MouseButton::Right && seen.downs[1].modifiers == kModifierNone);
	}
	CHECK (seen.moves.size () == 1 && seen.moves[0].y == 20 && seen.moves[0].modifiers == kModifierControl);
	CHECK (seen.ups.size () == 1 && seen.ups[0].x == 31);
	CHECK (seen.doubles.size () == 1 && seen.doubles[0].x == 5 && seen.doubles[0].button == MouseButton::Left);
	CHECK (seen.wheelSteps.size () == 2);
	if (seen.wheelSteps.size () == 2)
	{
		CHECK (seen.wheelSteps[0] == 1.0 && seen.wheelSteps[1] == -2.0);
		CHECK (seen.wheels[0].x == 30 && seen.wheels[0].y == 40);
		CHECK (seen.wheels[1].modifiers == kModifierShift);
	}
	// A click gives the editor the focus.
	CHECK (!seen.focus.empty () && seen.focus.front ());

	// The class asks for double-clicks: two real clicks make one.
	if (GetClassLongW (child, GCL_STYLE) & CS_DBLCLKS)
		CHECK (true);
	else
		CHECK (!"CS_DBLCLKS");

	const size_t ups = seen.ups.size ();
	window->setMouseCapture (true);
	CHECK (GetCapture () == child);
	window->setMouseCapture (false);
	CHECK (GetCapture () == nullptr);
	pump (50);
	CHECK (seen.ups.size () == ups); // let go on request: no button-up made up
	// Another window takes the mouse mid-drag: the drag ends with one
	// button-up, since the real one will never come.
	window->setMouseCapture (true);
	SetCapture (parent);
	pump (50);
	CHECK (seen.ups.size () == ups + 1);
	ReleaseCapture ();
	pump (50);
	CHECK (seen.ups.size () == ups + 1);
	window->setMouseCapture (true);
	window.reset (); // capture ends with the window
	CHECK (GetCapture () == nullptr);
	CHECK (liveBackEndObjects () == 0);
}

void checkPopup (HWND parent)
{
	RecordingClient client;
	auto window = open (parent, client);
	if (!CHECK (window != nullptr))
		return;
	messageloop::MenuWatch watch;

	// The list opens from the message loop, never inside popupList, with
	// the entry it is asked to mark checked, or none for -1: the states the
	// menu reports while it shows, one character an item.
	int chosen = -1;
	const struct
	{
		int marked;
		const char* states; // 'x' checked, '-' not
	} marks[] = {{1, "-x-"}, {-1, "---"}, {2, "--x"}};
	for (const auto& mark : marks)
	{
		chosen = -1;
		std::string shown;
		window->popupList ({"50%", "75%", "100%"}, mark.marked, {10, 10, 60, 20}, [&] (int index) { chosen = index; });
		CHECK (chosen == -1);
		duringMenu () = [&] (HWND menuWindow) {
			shown = messageloop::checkStates (messageloop::menuOf (menuWindow));
			messageloop::chooseFromKeyboard (menuWindow, 2);
		};
		pump (1500);
		if (!CHECK (shown == mark.states))
			std::printf ("  marked %d: the menu showed \"%s\"\n", mark.marked, shown.c_str ());
		CHECK (chosen == 2);
		CHECK (liveBackEndObjects (BackEndObject::Menu) == 0);
	}

	// Dismissed: no choice.
	chosen = -1;
	window->popupList ({"a", "b"}, 0, {10, 10, 60, 20}, [&] (int index) { chosen = index; });
	duringMenu () = [] (HWND) { EndMenu (); };
	pump (800);
	CHECK (chosen == -1);

	// Closed before it opened: it never shows.
	bool shown = false;
	window->popupList ({"a", "b"}, 0, {10, 10, 60, 20}, [&] (int index) { chosen = index; });
	window->closePopup ();
	duringMenu () = [&] (HWND) {
		shown = true;
		EndMenu ();
	};
	pump (500);
	CHECK (!shown && chosen == -1);
	duringMenu () = nullptr;

	// The editor closes while its list is open: nothing is chosen, nothing
	// is left, nothing crashes.
	window->popupList ({"a", "b"}, 0, {10, 10, 60, 20}, [&] (int index) { chosen = index; });
	duringMenu () = [&] (HWND) { window.reset (); };
	pump (800);
	CHECK (!window);
	CHECK (chosen == -1);
	CHECK (FindWindowW (L"#32768", nullptr) == nullptr || !IsWindowVisible (FindWindowW (L"#32768", nullptr)));
	window.reset ();
	CHECK (liveBackEndObjects () == 0);
}

void checkParentGoesFirst ()
{
	// A host that destroys its window before it removes the editor: the
	// editor's window goes with it, and what is left of the editor may still
	// be used and closed.
	const HWND parent = makeParent ();
	RecordingClient client;
	auto window = open (parent, client);
	if (!CHECK (window != nullptr))
		return;
	window->startTimer (300);
	pump (100);
	const HWND child = childOf (parent);
	DestroyWindow (parent);
	CHECK (!IsWindow (child));
	window->invalidate ({0, 0, 10, 10});
	window->setSize (10, 10);
	window->startTimer (300);
	window->setMouseCapture (true);
	CHECK (GetCapture () == nullptr);
	window->popupList ({"a"}, 0, {0, 0, 1, 1}, [] (int) {});
	const int ticks = client.seen.timerTicks;
	pump (700);
	CHECK (client.seen.timerTicks == ticks);
	window.reset ();
	CHECK (liveBackEndObjects () == 0);
}

void checkHundredCycles (HWND parent)
{
	for (int i = 0; i < 100; ++i)
	{
		RecordingClient client;
		auto window = open (parent, client, 600 + i, 150);
		if (!CHECK (window != nullptr))
			break;
		window->startTimer (300);
		window->invalidate ({0, 0, 50, 50});
		pump (10);
		window.reset ();
		if (!CHECK (childOf (parent) == nullptr && liveBackEndObjects () == 0))
			break;
	}
}

} // namespace

int main ()
{
	CoInitializeEx (nullptr, COINIT_APARTMENTTHREADED);
	const HWND parent = makeParent ();
	if (!CHECK (parent != nullptr))
		return wincheck::finish ("window");
	pump (100);
	checkRefusals (parent);
	checkWindowAndPaint (parent);
	checkTimer (parent);
	checkMouse (parent);
	checkPopup (parent);
	checkParentGoesFirst ();
	checkHundredCycles (parent);
	DestroyWindow (parent);
	stopWindowsBackEnd ();
	return wincheck::finish ("window");
}
