// The module entry a VST 3 host calls after loading the module and before
// unloading it: ModuleEntry/ModuleExit on Linux, InitDll/ExitDll on Windows.
// Entries nest: the first starts the module's services, the matching last
// exit stops them. Both platforms share one nesting count.
#pragma once

extern "C" {
#if defined(_WIN32)
// Exported by name through the module's .def file.
bool InitDll ();
bool ExitDll ();
#else
__attribute__ ((visibility ("default"))) bool ModuleEntry (void* sharedLibraryHandle);
__attribute__ ((visibility ("default"))) bool ModuleExit ();
#endif
}

namespace vst3extra {

// The nesting rule behind the platform entries. The first entry starts the
// module's services with `moduleHandle` (false, and no entry counted, when
// they refuse); an exit without an entry is refused and changes nothing.
bool enterModule (void* moduleHandle);
bool leaveModule ();

// How many entries are not yet matched by an exit.
int moduleEntryCount ();

#if defined(_WIN32)
// The HINSTANCE of the module that holds this code (DllMain's, or the
// program's when linked into one).
void* moduleHandle ();
#endif

} // namespace vst3extra
