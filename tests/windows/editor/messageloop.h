// The test programs' message loop, and a way to act inside a popup menu's
// own modal loop (which runs the thread's timers) as a user would.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace messageloop {

// Runs the thread's messages for about `milliseconds`.
inline void pump (DWORD milliseconds)
{
	const DWORD start = GetTickCount ();
	MSG message;
	while (GetTickCount () - start < milliseconds)
	{
		while (PeekMessageW (&message, nullptr, 0, 0, PM_REMOVE))
		{
			TranslateMessage (&message);
			DispatchMessageW (&message);
		}
		Sleep (5);
	}
}

// What to do once a popup menu shows; run once, from inside its loop.
inline std::function<void (HWND menu)>& duringMenu ()
{
	static std::function<void (HWND)> action;
	return action;
}

inline void CALLBACK onMenuTimer (HWND, UINT, UINT_PTR, DWORD)
{
	HWND menu = FindWindowW (L"#32768", nullptr);
	if (menu && IsWindowVisible (menu) && duringMenu ())
	{
		auto action = std::move (duringMenu ());
		duringMenu () = nullptr;
		action (menu);
	}
}

// Watches for menus while it lives.
class MenuWatch
{
public:
	MenuWatch () : timer (SetTimer (nullptr, 0, 100, &onMenuTimer)) {}
	~MenuWatch ()
	{
		KillTimer (nullptr, timer);
		duringMenu () = nullptr;
	}
	MenuWatch (const MenuWatch&) = delete;
	MenuWatch& operator= (const MenuWatch&) = delete;

private:
	UINT_PTR timer;
};

// The menu a menu window shows.
inline HMENU menuOf (HWND menuWindow)
{
	return reinterpret_cast<HMENU> (SendMessageW (menuWindow, 0x01E1 /* MN_GETHMENU */, 0, 0));
}

// Each item's check state as the menu reports it: 'x' checked, '-' not.
inline std::string checkStates (HMENU menu)
{
	std::string states;
	for (int item = 0; item < GetMenuItemCount (menu); ++item)
		states += (GetMenuState (menu, static_cast<UINT> (item), MF_BYPOSITION) & MF_CHECKED) != 0 ? 'x' : '-';
	return states;
}

// Chooses entry `index` from the keyboard, as a user would.
inline void chooseFromKeyboard (HWND menuWindow, int index)
{
	for (int i = 0; i <= index; ++i)
		PostMessageW (menuWindow, WM_KEYDOWN, VK_DOWN, 0);
	PostMessageW (menuWindow, WM_KEYDOWN, VK_RETURN, 0);
}

} // namespace messageloop
