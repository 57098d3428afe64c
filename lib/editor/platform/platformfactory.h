// Opens the platform window of an editor inside the host's parent window.
// One implementation per platform (platform/linux, platform/windows); the
// VST 3 editor view is its only caller.
#pragma once

#include "editor/platform/platformwindow.h"

#include "pluginterfaces/gui/iplugview.h"

#include <memory>

namespace mirvant::editor {

// Whether this build can open its window in a parent of this VST 3
// platform type (kPlatformTypeX11EmbedWindowID, kPlatformTypeHWND).
bool isPlatformTypeSupported (Steinberg::FIDString platformType);

// A child window of `parent` of `width` x `height` device pixels, or null
// when the type is not supported or the window cannot be made (no display,
// no run loop offered by `frame`). Nothing is left behind on failure.
std::unique_ptr<PlatformWindow> createPlatformWindow (void* parent, Steinberg::FIDString platformType,
                                                      Steinberg::IPlugFrame* frame,
                                                      PlatformWindowClient& client, int width, int height);

} // namespace mirvant::editor
