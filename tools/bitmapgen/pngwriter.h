// Writes an image as PNG with 8-bit red, green, blue and alpha, not
// interlaced, whatever the content: cairo's own writer drops the alpha
// channel of opaque images, and the editor's bitmaps are RGBA throughout.
#pragma once

#include <cairo.h>

#include <string>

namespace mirvant::art {

bool writeRgbaPng (cairo_surface_t* image, const std::string& path);

} // namespace mirvant::art
