// The ten bitmaps of the editor, each drawn from the description's own
// layout: the faceplate follows the knobs' places, every strip its view's
// frame size and frame count.
#pragma once

#include "editor/description/layout.h"
#include "fonts.h"

#include <cairo.h>

#include <string>
#include <vector>

namespace mirvant::art {

// The bitmap files the layout's views name, in view order.
std::vector<std::string> artFileNames (const editor::ViewSpec& layout);

// The image for one of those files, or null for a name no view shows.
cairo_surface_t* drawArt (const editor::ViewSpec& layout, const std::string& fileName, const Fonts& fonts);

// Reads the description and builds its "view" template with every declared
// bitmap taken as present; nothing when it cannot be read.
std::optional<editor::ViewSpec> editorLayoutFromFile (const std::string& descriptionPath, std::string& error);

} // namespace mirvant::art
