// The Linux module entry a VST 3 host calls after loading the module and
// before unloading it. Entries nest: the first starts the module's services,
// the matching last exit stops them.
#pragma once

extern "C" {
__attribute__ ((visibility ("default"))) bool ModuleEntry (void* sharedLibraryHandle);
__attribute__ ((visibility ("default"))) bool ModuleExit ();
}

namespace vst3extra {

// How many entries are not yet matched by an exit.
int moduleEntryCount ();

} // namespace vst3extra
