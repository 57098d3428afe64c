/*
 * Maps control values to frame indices of bitmap strips, clamping every input into the strip.
 */
#include "editor/frames.h"

#include <cmath>

namespace mirvant::editor {

int knobFrame (double value, double minValue, double maxValue, int frameCount)
{
	if (frameCount <= 1 || !(maxValue > minValue) || !(value > minValue))
		return 0; // also NaN
	if (value >= maxValue)
		return frameCount - 1;
	const double lastFrame = frameCount - 1;
	// E.g. value 0.5 in 0 to 1 on 11 frames: floor(0.5 * 10 / 1) = 5.
	const double frame = std::floor ((value - minValue) * lastFrame / (maxValue - minValue));
	if (!(frame > 0.0))
		return 0; // also NaN from infinite bounds
	return frame >= lastFrame ? frameCount - 1 : static_cast<int> (frame);
}

int onOffFrame (double value, double maxValue)
{
	return value == maxValue ? 1 : 0;
}

} // namespace mirvant::editor
