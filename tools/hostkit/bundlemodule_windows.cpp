// Windows hosts: LoadLibraryW, InitDll, ExitDll, FreeLibrary.
#include "bundlemodule_platform.h"

#include <windows.h>

namespace hostkit::platform {

namespace {

std::wstring wide (const std::string& text)
{
	if (text.empty ())
		return {};
	// The first call, made with no output buffer, returns the number of UTF-16 units needed; the
	// second call fills the string. Empty text returns early with an empty string.
	const int length = MultiByteToWideChar (CP_UTF8, 0, text.data (), int (text.size ()), nullptr, 0);
	std::wstring out (size_t (length), L'\0');
	MultiByteToWideChar (CP_UTF8, 0, text.data (), int (text.size ()), out.data (), length);
	return out;
}

} // namespace

const char* const kBinaryFolder = "x86_64-win";
const char* const kBinaryExtension = ".vst3";
const char* const kEntryName = "InitDll";
const char* const kExitName = "ExitDll";

void* load (const std::string& binary, std::string& error)
{
	// The path is converted from UTF-8 to UTF-16 for the wide call, so non-ASCII paths keep their
	// characters.
	HMODULE module = LoadLibraryW (wide (binary).c_str ());
	if (!module)
		error = "LoadLibraryW failed with error " + std::to_string (GetLastError ());
	return module;
}

void* symbol (void* handle, const char* name)
{
	return reinterpret_cast<void*> (GetProcAddress (static_cast<HMODULE> (handle), name));
}

void unload (void* handle) { FreeLibrary (static_cast<HMODULE> (handle)); }

// GetModuleHandleW only looks up a module that is already loaded and adds no reference, so nothing
// has to be released afterwards.
bool isLoaded (const std::string& binary) { return GetModuleHandleW (wide (binary).c_str ()) != nullptr; }

// The Windows entry takes no argument, so the handle goes unused.
bool enter (void* entry, void* /*handle*/) { return reinterpret_cast<bool (*) ()> (entry) (); }

} // namespace hostkit::platform
