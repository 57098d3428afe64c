// Where the editor's bitmaps must show, written out from the editor's design
// (not read from the description), and the frame each value must show.
#pragma once

#include "tamsirelids.h"

#include <cmath>

namespace edtest {

struct ControlPlace
{
	const char* name;
	Steinberg::Vst::ParamID id;
	const char* bitmap;
	double x; // points
	double y;
	double size;
	int frames;
	int steps; // the parameter's last index
};

constexpr ControlPlace kControls[] = {
    {"Sub", mirvant::kParamSub, "TMSL_knob_black.png", 102, 50, 100, 105, 20},
    {"40", mirvant::kParam40, "TMSL_knob_blue.png", 236, 149, 100, 105, 20},
    {"160", mirvant::kParam160, "TMSL_knob_green.png", 369, 50, 100, 105, 20},
    {"650", mirvant::kParam650, "TMSL_knob_magenta.png", 503, 149, 100, 105, 20},
    {"2k5", mirvant::kParam2k5, "TMSL_knob_orange.png", 636, 50, 100, 105, 20},
    {"Ysel", mirvant::kParamYsel, "TMSL_knob_yellow.png", 769, 149, 100, 105, 20},
    {"YselFreq", mirvant::kParamYselFreq, "TMSL_knob_ysel.png", 911, 50, 100, 35, 6},
    {"InputAtten", mirvant::kParamInputAtten, "TMSL_knob_white.png", 1036, 172, 70, 105, 20},
    {"Bypass", mirvant::kParamBypass, "TMSL_bypass.png", 103, 170, 100, 2, 1},
};

// The zoom menu's box, in points.
constexpr double kMenuX = 114, kMenuY = 254, kMenuWidth = 60, kMenuHeight = 20;

// A knob shows floor(index x (frames - 1) / steps); the switch shows its
// second frame only when on.
inline int expectedFrameIndex (const ControlPlace& c, int index)
{
	if (c.frames == 2)
		return index == c.steps ? 1 : 0;
	return index * (c.frames - 1) / c.steps;
}

// Device pixels of an edge at `points`: halves round up.
inline int pixelOf (double points, double scale) { return static_cast<int> (std::floor (points * scale + 0.5)); }

} // namespace edtest
