/*
 * Holds the drawing helpers the art files share: colour mixing, and setters for cairo sources and
 * gradient stops. It builds closed circle and rounded-rectangle sub-paths and defines the angle
 * convention every dial uses. It also lays out letter-spaced text, provides a repeatable
 * pseudo-random generator, and creates images, aborting if creation fails.
 */
#include "painting.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace mirvant::art {

Rgb mix (Rgb a, Rgb b, double t)
{
	// t 0 gives a and t 1 gives b. The value is not clamped.
	return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void setColour (cairo_t* cr, Rgb colour, double alpha)
{
	cairo_set_source_rgba (cr, colour.r, colour.g, colour.b, alpha);
}

void addStop (cairo_pattern_t* pattern, double offset, Rgb colour, double alpha)
{
	cairo_pattern_add_color_stop_rgba (pattern, offset, colour.r, colour.g, colour.b, alpha);
}

void circlePath (cairo_t* cr, double cx, double cy, double radius)
{
	// Starting a new sub-path keeps the circle from joining the current point with a line.
	cairo_new_sub_path (cr);
	cairo_arc (cr, cx, cy, radius, 0.0, 2.0 * M_PI);
	cairo_close_path (cr);
}

void roundedRectPath (cairo_t* cr, double x, double y, double width, double height, double radius)
{
	cairo_new_sub_path (cr);
	// The corners are traced clockwise from the top right, and the close joins the last arc back
	// to the first.
	cairo_arc (cr, x + width - radius, y + radius, radius, -M_PI / 2.0, 0.0);
	cairo_arc (cr, x + width - radius, y + height - radius, radius, 0.0, M_PI / 2.0);
	cairo_arc (cr, x + radius, y + height - radius, radius, M_PI / 2.0, M_PI);
	cairo_arc (cr, x + radius, y + radius, radius, M_PI, 1.5 * M_PI);
	cairo_close_path (cr);
}

Vec polar (double cx, double cy, double radius, double degrees)
{
	const double radians = degrees * M_PI / 180.0;
	// 0 degrees points up and angles grow clockwise on the y-down surface. For example, polar(0,
	// 0, 10, 90) gives (10, 0).
	return {cx + radius * std::sin (radians), cy - radius * std::cos (radians)};
}

double trackedWidth (cairo_t* cr, const std::string& text, double tracking)
{
	cairo_text_extents_t extents;
	cairo_text_extents (cr, text.c_str (), &extents);
	// Tracking is added only between letters, so "ABC" with tracking 2 gains 4. Empty text gains
	// nothing.
	return extents.x_advance + tracking * (text.empty () ? 0.0 : static_cast<double> (text.size () - 1));
}

void drawTrackedText (cairo_t* cr, const std::string& text, double x, double y, double tracking)
{
	for (char c : text)
	{
		// Each byte is drawn as its own one-character string.
		const char glyph[2] = {c, '\0'};
		cairo_text_extents_t extents;
		cairo_text_extents (cr, glyph, &extents);
		cairo_move_to (cr, x, y);
		cairo_show_text (cr, glyph);
		x += extents.x_advance + tracking;
	}
}

void drawCentredText (cairo_t* cr, const std::string& text, double cx, double cy, double tracking)
{
	cairo_text_extents_t extents;
	cairo_text_extents (cr, text.c_str (), &extents);
	// width is the tracked advance minus the part of the advance that no ink covers.
	const double width = trackedWidth (cr, text, tracking) - (extents.x_advance - extents.width);
	const double x = cx - width / 2.0 - extents.x_bearing;
	// The ink of the whole string is centred vertically. y_bearing is negative, so the baseline
	// lands below cy.
	const double y = cy - extents.height / 2.0 - extents.y_bearing;
	if (tracking == 0.0)
	{
		cairo_move_to (cr, x, y);
		cairo_show_text (cr, text.c_str ());
	}
	else
		drawTrackedText (cr, text, x, y, tracking);
}

double Noise::next ()
{
	// xorshift32: tiny, fast and the same everywhere.
	state ^= state << 13;
	state ^= state >> 17;
	state ^= state << 5;
	// The top 24 bits of the state over 2^24 give a value in [0, 1). A state of zero would stay
	// zero and give only 0.
	return (state >> 8) / 16777216.0;
}

cairo_surface_t* newImage (int width, int height)
{
	cairo_surface_t* surface = cairo_image_surface_create (CAIRO_FORMAT_ARGB32, width, height);
	// A surface that cannot be created ends the program.
	if (cairo_surface_status (surface) != CAIRO_STATUS_SUCCESS)
	{
		std::fprintf (stderr, "cannot create a %dx%d image\n", width, height);
		std::abort ();
	}
	return surface;
}

} // namespace mirvant::art
