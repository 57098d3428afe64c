#include "moduleentry.h"

#include "moduleservices.h"

namespace {
// Hosts enter and leave the module on their main thread only.
int entryCount = 0;
} // namespace

namespace vst3extra {

bool enterModule (void* moduleHandle)
{
	if (entryCount == 0 && !startModuleServices (moduleHandle))
		return false;
	++entryCount;
	return true;
}

bool leaveModule ()
{
	// An exit without an entry is the host's mistake; it must not stop services
	// that another entry still relies on.
	if (entryCount == 0)
		return false;
	if (--entryCount == 0)
		stopModuleServices ();
	return true;
}

int moduleEntryCount () { return entryCount; }

} // namespace vst3extra
