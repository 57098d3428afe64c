#include "moduleentry.h"

#include "moduleservices.h"

namespace {
// Hosts enter and leave the module on their main thread only.
int entryCount = 0;
} // namespace

extern "C" bool ModuleEntry (void* sharedLibraryHandle)
{
	if (entryCount == 0 && !vst3extra::startModuleServices (sharedLibraryHandle))
		return false;
	++entryCount;
	return true;
}

extern "C" bool ModuleExit ()
{
	// An exit without an entry is the host's mistake; it must not stop services
	// that another entry still relies on.
	if (entryCount == 0)
		return false;
	if (--entryCount == 0)
		vst3extra::stopModuleServices ();
	return true;
}

namespace vst3extra {
int moduleEntryCount () { return entryCount; }
} // namespace vst3extra
