// The editor's background: a dark faceplate with each knob's title, scale
// marks and values, the product name, and a clear field for the zoom menu.
#pragma once

#include "editor/description/layout.h"
#include "fonts.h"

#include <cairo.h>

namespace mirvant::art {

// layout: the editor's template; background: its background view, whose
// origin maps container points to faceplate pixels.
cairo_surface_t* drawFaceplate (const editor::ViewSpec& layout, const editor::ViewSpec& background,
                                const Fonts& fonts);

} // namespace mirvant::art
