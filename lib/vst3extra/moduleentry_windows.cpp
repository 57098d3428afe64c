// The Windows entries. InitDll has no argument: the module handle comes from
// DllMain, which Windows calls before any exported function can be reached.
#include "moduleentry.h"

#include <windows.h>

namespace {

HINSTANCE instance = nullptr;

// The module that holds this code: what DllMain received in a DLL, else (the
// entry linked into a program) the module found by this function's address.
HINSTANCE thisModule ()
{
	if (instance)
		return instance;
	HMODULE found = nullptr;
	GetModuleHandleExW (GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
	                    reinterpret_cast<LPCWSTR> (&thisModule), &found);
	return found;
}

} // namespace

// Only the handle is kept here: the loader lock is held, so nothing that
// loads a library or waits may run.
extern "C" BOOL WINAPI DllMain (HINSTANCE module, DWORD reason, LPVOID /*reserved*/)
{
	if (reason == DLL_PROCESS_ATTACH)
		instance = module;
	else if (reason == DLL_PROCESS_DETACH)
		instance = nullptr;
	return TRUE;
}

extern "C" bool InitDll () { return vst3extra::enterModule (thisModule ()); }

extern "C" bool ExitDll () { return vst3extra::leaveModule (); }

namespace vst3extra {
void* moduleHandle () { return thisModule (); }
} // namespace vst3extra
