// Which frame of a bitmap strip a control shows for its value.
#pragma once

namespace mirvant::editor {

// A knob with frameCount frames shows frame floor(v * (frameCount - 1)) for
// the normalized value v = (value - minValue) / (maxValue - minValue). The
// product is formed before the division so that whole-step values land on
// their frame exactly (index 10 of 20 on 105 frames is frame 52, not 51).
// Values outside the range, NaN and an empty range give a frame inside the strip.
int knobFrame (double value, double minValue, double maxValue, int frameCount);

// An on/off switch shows its upper frame (0) unless its value equals its
// maximum; then it shows the lower frame (1).
int onOffFrame (double value, double maxValue);

} // namespace mirvant::editor
