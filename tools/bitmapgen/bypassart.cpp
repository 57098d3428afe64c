/*
 * Draws the bypass switch as one image holding two frames stacked vertically: the unlit frame on
 * top, the lit one below. drawBypassStrip clips to each frame's band in turn and draws an LED
 * above a button, both centred across the frame. drawLed and drawButton both take the same on
 * flag. When it is set they change colours and add a glow. The caller owns the returned surface.
 */
#include "bypassart.h"

#include "painting.h"

namespace mirvant::art {

namespace {

constexpr Rgb kLedOn = hexColour (0xFF3B2E);
constexpr Rgb kLedOff = hexColour (0x40110E);

void drawLed (cairo_t* cr, double cx, double cy, bool on)
{
	if (on)
	{
		// The glow fades from 0.65 alpha at radius 1 to nothing at radius 11. It is painted first,
		// so the dark housing drawn next covers its centre.
		cairo_pattern_t* glow = cairo_pattern_create_radial (cx, cy, 1.0, cx, cy, 11.0);
		addStop (glow, 0.0, kLedOn, 0.65);
		addStop (glow, 1.0, kLedOn, 0.0);
		cairo_set_source (cr, glow);
		circlePath (cr, cx, cy, 11.0);
		cairo_fill (cr);
		cairo_pattern_destroy (glow);
	}
	// A housing of radius 4.6 under a lens of radius 3.6 leaves a dark ring 1 point wide around
	// the lens.
	setColour (cr, hexColour (0x08090A));
	circlePath (cr, cx, cy, 4.6);
	cairo_fill (cr);
	// The gradient's inner circle sits 1 point left and 1.2 points above the centre, which puts
	// the bright spot toward the upper left.
	cairo_pattern_t* lens = cairo_pattern_create_radial (cx - 1.0, cy - 1.2, 0.3, cx, cy, 3.6);
	const Rgb colour = on ? kLedOn : kLedOff;
	// A lit lens gets a much stronger highlight (0.75 against 0.25).
	addStop (lens, 0.0, lighter (colour, on ? 0.75 : 0.25));
	addStop (lens, 0.7, colour);
	addStop (lens, 1.0, darker (colour, 0.4));
	cairo_set_source (cr, lens);
	circlePath (cr, cx, cy, 3.6);
	cairo_fill (cr);
	cairo_pattern_destroy (lens);
}

void drawButton (cairo_t* cr, const Fonts& fonts, double cx, double top, bool on)
{
	const double width = 62.0, height = 40.0;
	// x is the button's left edge. For a frame 80 wide, cx is 40 and x is 9.
	const double x = cx - width / 2.0;

	// Bezel and shadow.
	roundedRectPath (cr, x - 3.0, top - 3.0 + 1.5, width + 6.0, height + 6.0, 6.5);
	setColour (cr, {0, 0, 0}, 0.55);
	cairo_fill (cr);
	// The bezel is the same shape as the shadow, drawn 1.5 points higher, so only a 1.5-point
	// strip of shadow shows beneath it.
	roundedRectPath (cr, x - 3.0, top - 3.0, width + 6.0, height + 6.0, 6.5);
	setColour (cr, hexColour (0x0C0D0E));
	cairo_fill (cr);

	// The face: dark grey when the audio passes the equaliser, lit red when bypassed.
	const Rgb face = on ? hexColour (0x7A1C16) : hexColour (0x35383C);
	cairo_pattern_t* fill = cairo_pattern_create_linear (0, top, 0, top + height);
	addStop (fill, 0.0, lighter (face, 0.22));
	addStop (fill, 1.0, darker (face, 0.3));
	cairo_set_source (cr, fill);
	roundedRectPath (cr, x, top, width, height, 4.5);
	cairo_fill (cr);
	cairo_pattern_destroy (fill);
	if (on)
	{
		// The glow reaches radius 34 from the face's middle, past its corners, but the rounded
		// path keeps it on the face.
		cairo_pattern_t* glow = cairo_pattern_create_radial (cx, top + height / 2.0, 2.0, cx, top + height / 2.0, 34.0);
		addStop (glow, 0.0, kLedOn, 0.35);
		addStop (glow, 1.0, kLedOn, 0.0);
		cairo_set_source (cr, glow);
		roundedRectPath (cr, x, top, width, height, 4.5);
		cairo_fill (cr);
		cairo_pattern_destroy (glow);
	}
	cairo_pattern_t* bevel = cairo_pattern_create_linear (0, top, 0, top + height);
	addStop (bevel, 0.0, {1, 1, 1}, 0.35);
	addStop (bevel, 0.5, {1, 1, 1}, 0.0);
	addStop (bevel, 1.0, {0, 0, 0}, 0.5);
	cairo_set_source (cr, bevel);
	cairo_set_line_width (cr, 1.0);
	// Stroking half a point inside the face puts the 1-point line on whole pixels. The gradient
	// lightens its top edge and darkens its bottom.
	roundedRectPath (cr, x + 0.5, top + 0.5, width - 1.0, height - 1.0, 4.0);
	cairo_stroke (cr);
	cairo_pattern_destroy (bevel);

	fonts.use (cr, Weight::Bold, 11.0);
	setColour (cr, on ? hexColour (0xFFF2EE) : hexColour (0xB4B9BE));
	drawCentredText (cr, "BYPASS", cx, top + 15.0, 1.2);
	fonts.use (cr, Weight::Bold, 9.0);
	setColour (cr, on ? hexColour (0xFF8A7A) : hexColour (0x7E848A));
	drawCentredText (cr, on ? "ON" : "OFF", cx, top + 29.0, 1.2);
}

} // namespace

cairo_surface_t* drawBypassStrip (int frameWidth, int frameHeight, const Fonts& fonts)
{
	cairo_surface_t* strip = newImage (frameWidth, 2 * frameHeight);
	cairo_t* cr = cairo_create (strip);
	cairo_set_antialias (cr, CAIRO_ANTIALIAS_BEST);
	// Frame 0 is drawn off and frame 1 on, at top 0 and frameHeight.
	for (int frame = 0; frame < 2; ++frame)
	{
		const bool on = frame == 1;
		const double top = frame * frameHeight;
		// The clip stops the LED glow, which reaches 2 points above the frame's top, from spilling
		// into the neighbouring frame. Restoring the state drops the clip before the next frame.
		cairo_save (cr);
		cairo_rectangle (cr, 0, top, frameWidth, frameHeight);
		cairo_clip (cr);
		drawLed (cr, frameWidth / 2.0, top + 9.0, on);
		// The button starts 22 points into the frame. With its bezel and shadow, it ends 66.5
		// points down.
		drawButton (cr, fonts, frameWidth / 2.0, top + 22.0, on);
		cairo_restore (cr);
	}
	cairo_destroy (cr);
	// Flushing completes the pixel data before the caller reads the surface.
	cairo_surface_flush (strip);
	return strip;
}

} // namespace mirvant::art
