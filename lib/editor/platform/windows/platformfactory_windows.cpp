/*
 * Answers the platform factory on Windows: only the HWND type is accepted, and the window is a
 * Win32Window child of the host's handle sharing the module-wide image store.
 */
#include "editor/platform/platformfactory.h"

#include "editor/platform/windows/win32window.h"
#include "editor/platform/windows/windowsservices.h"

#include <cstring>

namespace mirvant::editor {

bool isPlatformTypeSupported (Steinberg::FIDString platformType)
{
	// A null type is refused before strcmp reads it.
	return platformType && std::strcmp (platformType, Steinberg::kPlatformTypeHWND) == 0;
}

std::unique_ptr<PlatformWindow> createPlatformWindow (void* parent, Steinberg::FIDString platformType,
                                                      Steinberg::IPlugFrame* /*frame: Windows needs no run loop*/,
                                                      PlatformWindowClient& client, int width, int height)
{
	if (!isPlatformTypeSupported (platformType))
		return nullptr;
	return Win32Window::create (static_cast<HWND> (parent), client, width, height, moduleImages ());
}

} // namespace mirvant::editor
