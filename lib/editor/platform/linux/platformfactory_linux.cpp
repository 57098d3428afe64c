// Until the X11 back end is in place, no platform window can be made and the
// editor cannot be opened in a host (attached answers kResultFalse).
#include "editor/platform/platformfactory.h"

namespace mirvant::editor {

bool isPlatformTypeSupported (Steinberg::FIDString /*platformType*/)
{
	return false;
}

std::unique_ptr<PlatformWindow> createPlatformWindow (void* /*parent*/, Steinberg::FIDString /*platformType*/,
                                                      Steinberg::IPlugFrame* /*frame*/,
                                                      PlatformWindowClient& /*client*/, int /*width*/,
                                                      int /*height*/)
{
	return nullptr;
}

} // namespace mirvant::editor
