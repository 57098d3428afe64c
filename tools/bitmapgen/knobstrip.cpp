/*
 * Draws an animated knob strip: frameCount frames of frameWidth by frameHeight, stacked top to
 * bottom, each clipped to its own band. Every frame layers a drop shadow, a knurled skirt with a
 * white index line, and a cap in the knob's colour with its pointer. All of these are turned to
 * that frame's frameAngle. Sizes are the design radii times frameWidth / 100. Highlights, bevels
 * and shadows keep fixed offsets toward the upper left, while the ridges and lines turn with the
 * frame.
 */
#include "knobstrip.h"

#include <cmath>

namespace mirvant::art {

namespace {

// The light comes from the upper left, whatever way the knob points.
constexpr double kLightAngle = -45.0;

void drawShadow (cairo_t* cr, double cx, double cy, double s)
{
	// The shadow is offset (1, 2.5) points, scaled. At s 1 it is solid to radius 28.5 and gone by
	// 36.
	cairo_pattern_t* shadow = cairo_pattern_create_radial (cx + 1.0 * s, cy + 2.5 * s, kSkirtRadius * s - 4.0 * s,
	                                                       cx + 1.0 * s, cy + 2.5 * s, kSkirtRadius * s + 3.5 * s);
	addStop (shadow, 0.0, {0, 0, 0}, 0.7);
	addStop (shadow, 1.0, {0, 0, 0}, 0.0);
	cairo_set_source (cr, shadow);
	circlePath (cr, cx + 1.0 * s, cy + 2.5 * s, kSkirtRadius * s + 3.5 * s);
	cairo_fill (cr);
	cairo_pattern_destroy (shadow);
}

void drawSkirt (cairo_t* cr, double cx, double cy, double s, double pointerAngle)
{
	const double radius = kSkirtRadius * s;
	// The gradient's bright inner circle sits up and left of the centre, matching the fixed light.
	cairo_pattern_t* body = cairo_pattern_create_radial (cx - 9 * s, cy - 11 * s, 2 * s, cx, cy, radius);
	addStop (body, 0.0, hexColour (0x45484D));
	addStop (body, 0.6, hexColour (0x25272A));
	addStop (body, 1.0, hexColour (0x111214));
	cairo_set_source (cr, body);
	circlePath (cr, cx, cy, radius);
	cairo_fill (cr);
	cairo_pattern_destroy (body);

	// Knurled edge: the ridges turn with the knob, their shine stays with the light.
	constexpr int kRidges = 48;
	cairo_set_line_width (cr, 1.0 * s);
	for (int ridge = 0; ridge < kRidges; ++ridge)
	{
		// The 48 ridges are 7.5 degrees apart and start at the pointer angle, so they turn with
		// the knob.
		const double angle = pointerAngle + ridge * 360.0 / kRidges;
		// shine is 1 for a ridge pointing at -45 degrees (upper left) and 0 at 135 degrees. That
		// gives a white alpha from 0.04 to 0.26.
		const double shine = 0.5 + 0.5 * std::cos ((angle - kLightAngle) * M_PI / 180.0);
		Vec inner = polar (cx, cy, radius - 4.5 * s, angle);
		Vec outer = polar (cx, cy, radius - 0.6 * s, angle);
		setColour (cr, {1, 1, 1}, 0.04 + 0.22 * shine);
		cairo_move_to (cr, inner.x, inner.y);
		cairo_line_to (cr, outer.x, outer.y);
		cairo_stroke (cr);
		// A dark groove sits half a step (3.75 degrees) past each light ridge.
		inner = polar (cx, cy, radius - 4.5 * s, angle + 180.0 / kRidges);
		outer = polar (cx, cy, radius - 0.6 * s, angle + 180.0 / kRidges);
		setColour (cr, {0, 0, 0}, 0.45);
		cairo_move_to (cr, inner.x, inner.y);
		cairo_line_to (cr, outer.x, outer.y);
		cairo_stroke (cr);
	}

	// The rim's gradient runs diagonally, from light at the upper left to dark at the lower right.
	cairo_pattern_t* rim = cairo_pattern_create_linear (cx - radius, cy - radius, cx + radius, cy + radius);
	addStop (rim, 0.0, hexColour (0x7A7F86));
	addStop (rim, 0.5, hexColour (0x2A2C30));
	addStop (rim, 1.0, hexColour (0x050506));
	cairo_set_source (cr, rim);
	cairo_set_line_width (cr, 1.2 * s);
	circlePath (cr, cx, cy, radius - 0.6 * s);
	cairo_stroke (cr);
	cairo_pattern_destroy (rim);

	// The index line on the skirt, read against the faceplate's scale.
	const Vec from = polar (cx, cy, kCapRadius * s + 2.0 * s, pointerAngle);
	const Vec to = polar (cx, cy, radius - 1.2 * s, pointerAngle);
	cairo_set_line_cap (cr, CAIRO_LINE_CAP_ROUND);
	cairo_set_line_width (cr, 2.6 * s);
	setColour (cr, hexColour (0xF4F4F0));
	cairo_move_to (cr, from.x, from.y);
	cairo_line_to (cr, to.x, to.y);
	cairo_stroke (cr);
}

void drawCap (cairo_t* cr, double cx, double cy, double s, double pointerAngle, const KnobScale& knob)
{
	const double radius = kCapRadius * s;
	// The cap sits a little above the skirt and throws a tight shadow on it.
	cairo_pattern_t* shade = cairo_pattern_create_radial (cx + 0.6 * s, cy + 1.6 * s, radius - 1.0 * s,
	                                                      cx + 0.6 * s, cy + 1.6 * s, radius + 2.5 * s);
	addStop (shade, 0.0, {0, 0, 0}, 0.6);
	addStop (shade, 1.0, {0, 0, 0}, 0.0);
	cairo_set_source (cr, shade);
	circlePath (cr, cx + 0.6 * s, cy + 1.6 * s, radius + 2.5 * s);
	cairo_fill (cr);
	cairo_pattern_destroy (shade);

	// The dome's highlight sits up and left. Its gradient goes from lighter to darker versions of
	// the knob's cap colour.
	cairo_pattern_t* dome = cairo_pattern_create_radial (cx - 7 * s, cy - 9 * s, 1.0 * s, cx, cy, radius);
	addStop (dome, 0.0, lighter (knob.cap, 0.3));
	addStop (dome, 0.55, knob.cap);
	addStop (dome, 1.0, darker (knob.cap, 0.38));
	cairo_set_source (cr, dome);
	circlePath (cr, cx, cy, radius);
	cairo_fill (cr);
	cairo_pattern_destroy (dome);

	cairo_pattern_t* bevel = cairo_pattern_create_linear (cx, cy - radius, cx, cy + radius);
	addStop (bevel, 0.0, {1, 1, 1}, 0.45);
	addStop (bevel, 0.5, {1, 1, 1}, 0.0);
	addStop (bevel, 1.0, {0, 0, 0}, 0.45);
	cairo_set_source (cr, bevel);
	cairo_set_line_width (cr, 1.2 * s);
	circlePath (cr, cx, cy, radius - 0.6 * s);
	cairo_stroke (cr);
	cairo_pattern_destroy (bevel);

	cairo_save (cr);
	// Translating to the upper left and squashing y to 0.55 turns the gloss circle into a flat
	// ellipse, 22s wide and about 12s tall. The restore undoes both transforms.
	cairo_translate (cr, cx - 5.5 * s, cy - 10.0 * s);
	cairo_scale (cr, 1.0, 0.55);
	cairo_pattern_t* gloss = cairo_pattern_create_radial (0, 0, 0, 0, 0, 11.0 * s);
	addStop (gloss, 0.0, {1, 1, 1}, 0.2);
	addStop (gloss, 1.0, {1, 1, 1}, 0.0);
	cairo_set_source (cr, gloss);
	circlePath (cr, 0, 0, 11.0 * s);
	cairo_fill (cr);
	cairo_pattern_destroy (gloss);
	cairo_restore (cr);

	// At s 1 the pointer runs from radius 6 to 20, 3 points wide, in the knob's own pointer
	// colour.
	const Vec from = polar (cx, cy, 6.0 * s, pointerAngle);
	const Vec to = polar (cx, cy, radius - 3.0 * s, pointerAngle);
	cairo_set_line_cap (cr, CAIRO_LINE_CAP_ROUND);
	cairo_set_line_width (cr, 3.0 * s);
	setColour (cr, knob.pointer);
	cairo_move_to (cr, from.x, from.y);
	cairo_line_to (cr, to.x, to.y);
	cairo_stroke (cr);
}

} // namespace

cairo_surface_t* drawKnobStrip (const KnobScale& knob, int frameWidth, int frameHeight, int frameCount)
{
	// The strip is frameCount frames tall.
	cairo_surface_t* strip = newImage (frameWidth, frameHeight * frameCount);
	cairo_t* cr = cairo_create (strip);
	cairo_set_antialias (cr, CAIRO_ANTIALIAS_BEST);
	const double s = frameWidth / 100.0;
	for (int frame = 0; frame < frameCount; ++frame)
	{
		const double cx = frameWidth / 2.0;
		// cy is the middle of this frame's band.
		const double cy = frame * frameHeight + frameHeight / 2.0;
		const double angle = frameAngle (frame, frameCount);
		// Nothing of one frame may bleed into its neighbours.
		cairo_save (cr);
		cairo_rectangle (cr, 0, frame * frameHeight, frameWidth, frameHeight);
		cairo_clip (cr);
		drawShadow (cr, cx, cy, s);
		drawSkirt (cr, cx, cy, s, angle);
		drawCap (cr, cx, cy, s, angle, knob);
		cairo_restore (cr);
	}
	cairo_destroy (cr);
	// Flushing completes the pixel data before the caller reads the surface.
	cairo_surface_flush (strip);
	return strip;
}

} // namespace mirvant::art
