// The strip of an animated knob: frameCount frames stacked top to bottom,
// the pointer turning evenly from the first frame to the last.
#pragma once

#include "knobdesign.h"

#include <cairo.h>

namespace mirvant::art {

cairo_surface_t* drawKnobStrip (const KnobScale& knob, int frameWidth, int frameHeight, int frameCount);

} // namespace mirvant::art
