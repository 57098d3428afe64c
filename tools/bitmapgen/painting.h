// Small drawing helpers shared by the pieces of the editor art: colours,
// gradients, circles, text, and a seeded noise source so every run of the
// generator paints the same pixels.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

namespace mirvant::art {

struct Rgb
{
	double r = 0.0;
	double g = 0.0;
	double b = 0.0;
};

constexpr Rgb hexColour (std::uint32_t rgb)
{
	return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

Rgb mix (Rgb a, Rgb b, double t);
inline Rgb lighter (Rgb c, double amount) { return mix (c, {1.0, 1.0, 1.0}, amount); }
inline Rgb darker (Rgb c, double amount) { return mix (c, {0.0, 0.0, 0.0}, amount); }

void setColour (cairo_t* cr, Rgb colour, double alpha = 1.0);
void addStop (cairo_pattern_t* pattern, double offset, Rgb colour, double alpha = 1.0);

void circlePath (cairo_t* cr, double cx, double cy, double radius);
void roundedRectPath (cairo_t* cr, double x, double y, double width, double height, double radius);

// A point at a knob angle in degrees: 0 points up, positive turns clockwise.
struct Vec
{
	double x = 0.0;
	double y = 0.0;
};
Vec polar (double cx, double cy, double radius, double degrees);

// Text with the ink box centred on (cx, cy); tracking adds space between letters.
void drawCentredText (cairo_t* cr, const std::string& text, double cx, double cy, double tracking = 0.0);
double trackedWidth (cairo_t* cr, const std::string& text, double tracking);
// Text whose baseline starts at (x, y), letters spaced by tracking.
void drawTrackedText (cairo_t* cr, const std::string& text, double x, double y, double tracking);

// A fixed-seed generator: the art has grain but never changes from run to run.
class Noise
{
public:
	explicit Noise (std::uint32_t seed) : state (seed) {}
	double next (); // uniform in [0, 1)

private:
	std::uint32_t state;
};

// A new image surface of that size, or a fatal error.
cairo_surface_t* newImage (int width, int height);

} // namespace mirvant::art
