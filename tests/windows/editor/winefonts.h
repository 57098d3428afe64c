// Under Wine, DirectWrite sees only the host's fonts, so "Arial" has no
// family of its own there. Wine takes family replacements from its own
// registry key; pointing Arial at Liberation Sans does for the tests what
// fontconfig's alias does on Linux. On Windows nothing is changed.
#pragma once

#include <windows.h>

inline bool runningUnderWine ()
{
	const HMODULE ntdll = GetModuleHandleW (L"ntdll.dll");
	return ntdll && GetProcAddress (ntdll, "wine_get_version") != nullptr;
}

// Call before the first DirectWrite factory of the process is made.
inline void replaceArialUnderWine ()
{
	if (!runningUnderWine ())
		return;
	const wchar_t family[] = L"Liberation Sans";
	RegSetKeyValueW (HKEY_CURRENT_USER, L"Software\\Wine\\Fonts\\Replacements", L"Arial", REG_SZ, family,
	                 sizeof (family));
}
