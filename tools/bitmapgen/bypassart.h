// The bypass switch: frame 0 off, frame 1 on, stacked. The lower part of each
// frame stays clear: the zoom menu lies on top of it.
#pragma once

#include "fonts.h"

#include <cairo.h>

namespace mirvant::art {

cairo_surface_t* drawBypassStrip (int frameWidth, int frameHeight, const Fonts& fonts);

} // namespace mirvant::art
