// The look shared by the knob strips and the faceplate's scales: where the
// pointer points for each frame, the knob's radii, and what each knob says.
#pragma once

#include "painting.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mirvant::art {

// The pointer turns through 300 degrees, from 7 o'clock to 5 o'clock.
constexpr double kSweepStart = -150.0;
constexpr double kSweep = 300.0;

// Radii on a 100-point knob; smaller knobs scale them.
constexpr double kCapRadius = 23.0;
constexpr double kSkirtRadius = 32.5;
constexpr double kTickInner = 36.0;
constexpr double kTickOuter = 40.0;
constexpr double kMajorTickOuter = 42.5;
constexpr double kLabelRadius = 45.0;

// Frame k of a strip with frameCount frames points here.
double frameAngle (int frame, int frameCount);

// The angle the knob shows for list entry index of 0..maxIndex: the angle of
// the frame the editor picks for it, so the pointer meets its mark exactly.
double entryAngle (int index, int maxIndex, int frameCount);

struct KnobScale
{
	std::int32_t parameterId;
	std::string title;
	std::string unit;
	std::vector<std::string> texts; // one per entry
	std::vector<int> labelled;      // entries that carry their text on the scale
	const char* bitmap;             // the strip's file name
	Rgb cap;                        // colour of the cap
	Rgb pointer;                    // colour of the pointer line on the cap
};

// The eight knobs of the editor, by parameter.
const std::vector<KnobScale>& knobScales ();
const KnobScale* knobScale (std::int32_t parameterId);
const KnobScale* knobScaleForBitmap (const std::string& bitmap);

} // namespace mirvant::art
