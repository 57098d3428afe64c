#include "editor/platform/platformfactory.h"

#include "editor/platform/linux/x11window.h"

#include <cstdint>
#include <cstring>

namespace mirvant::editor {

using namespace Steinberg;

bool isPlatformTypeSupported (FIDString platformType)
{
	return platformType && std::strcmp (platformType, kPlatformTypeX11EmbedWindowID) == 0;
}

std::unique_ptr<PlatformWindow> createPlatformWindow (void* parent, FIDString platformType, IPlugFrame* frame,
                                                      PlatformWindowClient& client, int width, int height)
{
	if (!parent || !frame || !isPlatformTypeSupported (platformType))
		return nullptr;
	// Without the host's run loop nothing would ever drive the window.
	Linux::IRunLoop* runLoop = nullptr;
	if (frame->queryInterface (Linux::IRunLoop::iid, reinterpret_cast<void**> (&runLoop)) != kResultOk || !runLoop)
		return nullptr;
	// The X11 parent arrives as a window ID in the pointer's place.
	const auto parentWindow = static_cast<std::uint32_t> (reinterpret_cast<std::uintptr_t> (parent));
	auto window = X11Window::open (parentWindow, *runLoop, client, width, height);
	runLoop->release ();
	return window;
}

} // namespace mirvant::editor
