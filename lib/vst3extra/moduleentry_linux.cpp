// The Linux entries: the host hands over the handle it loaded the module with.
#include "moduleentry.h"

extern "C" bool ModuleEntry (void* sharedLibraryHandle) { return vst3extra::enterModule (sharedLibraryHandle); }

extern "C" bool ModuleExit () { return vst3extra::leaveModule (); }
