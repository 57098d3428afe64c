// Where the editor's bitmaps must show, written out from the editor's design
// (not read from the description), and the frame each value must show.
#pragma once

#include <cmath>
#include <cstdint>
#include <map>

namespace edtest {

struct ControlPlace
{
	const char* name;
	std::uint32_t id; // the parameter's ID (ParamId of tamsirelids.h)
	const char* bitmap;
	double x; // points
	double y;
	double size;
	int frames;
	int steps; // the parameter's last index
};

constexpr ControlPlace kControls[] = {
    {"Sub", 9, "TMSL_knob_black.png", 102, 50, 100, 105, 20},
    {"40", 8, "TMSL_knob_blue.png", 236, 149, 100, 105, 20},
    {"160", 7, "TMSL_knob_green.png", 369, 50, 100, 105, 20},
    {"650", 6, "TMSL_knob_magenta.png", 503, 149, 100, 105, 20},
    {"2k5", 5, "TMSL_knob_orange.png", 636, 50, 100, 105, 20},
    {"Ysel", 4, "TMSL_knob_yellow.png", 769, 149, 100, 105, 20},
    {"YselFreq", 3, "TMSL_knob_ysel.png", 911, 50, 100, 35, 6},
    {"InputAtten", 2, "TMSL_knob_white.png", 1036, 172, 70, 105, 20},
    {"Bypass", 0, "TMSL_bypass.png", 103, 170, 100, 2, 1},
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

struct Place
{
	int x = 0;
	int y = 0;
	int width = 0;
	int height = 0;
};

inline Place placeOf (const ControlPlace& c, double scale)
{
	const int left = pixelOf (c.x, scale);
	const int top = pixelOf (c.y, scale);
	return {left, top, pixelOf (c.x + c.size, scale) - left, pixelOf (c.y + c.size, scale) - top};
}

// The index each control shows when the editor opens on a fresh plug-in.
inline std::map<std::uint32_t, int> defaultIndexes ()
{
	return {{9, 10}, {8, 10}, {7, 10}, {6, 10}, {5, 10}, {4, 0}, {3, 0}, {2, 20}, {0, 0}};
}

} // namespace edtest
