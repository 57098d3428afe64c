/*
 * Paints the editor's background at the size of the background view's frame. The plate, its edge,
 * four screws and the brand text are placed in plate pixels. The context is then shifted into
 * container coordinates so the children's frames can be used directly. Each option menu gets a
 * dark field and each known animated knob gets a recess and a scale. Layers are painted in order,
 * each over the last, so moving a call changes what covers what.
 */
#include "faceplate.h"

#include "knobdesign.h"

#include <algorithm>
#include <cmath>

namespace mirvant::art {

namespace {

constexpr Rgb kPlateTop = hexColour (0x26292D);
constexpr Rgb kPlateBottom = hexColour (0x17191B);
constexpr Rgb kTitle = hexColour (0xE9ECEF);
constexpr Rgb kScaleText = hexColour (0xC3C8CD);
constexpr Rgb kMajorTick = hexColour (0xDADEE2);
constexpr Rgb kMinorTick = hexColour (0x80868C);
constexpr Rgb kQuiet = hexColour (0x7E848A);

void drawPlate (cairo_t* cr, double width, double height)
{
	// The vertical gradient is painted over the whole surface. It is the first layer, under
	// everything else.
	cairo_pattern_t* plate = cairo_pattern_create_linear (0, 0, 0, height);
	addStop (plate, 0.0, kPlateTop);
	addStop (plate, 1.0, kPlateBottom);
	cairo_set_source (cr, plate);
	cairo_paint (cr);
	cairo_pattern_destroy (plate);

	// Brushed grain: faint horizontal streaks from a fixed seed.
	Noise noise (0x7A35E1u);
	cairo_set_line_width (cr, 1.0);
	// The seed is fixed, so every run draws the same 2600 streaks.
	for (int streak = 0; streak < 2600; ++streak)
	{
		// Flooring and adding 0.5 makes each 1-point horizontal line cover exactly one pixel row.
		const double y = std::floor (noise.next () * height) + 0.5;
		const double x = noise.next () * width;
		// Streaks run 30 to 250 points, and any part past the right edge falls off the surface.
		const double length = 30.0 + noise.next () * 220.0;
		const bool light = noise.next () < 0.5;
		// Each streak is white or black at an alpha of 0.012 to 0.042, so they stay faint.
		setColour (cr, light ? Rgb {1, 1, 1} : Rgb {0, 0, 0}, 0.012 + noise.next () * 0.03);
		cairo_move_to (cr, x, y);
		cairo_line_to (cr, x + length, y);
		cairo_stroke (cr);
	}
}

// The plate's edge: a black overhang, then a bevel lit from above.
void drawEdge (cairo_t* cr, double width, double height)
{
	cairo_set_line_width (cr, 1.0);
	setColour (cr, {0, 0, 0});
	// The black outline covers the outermost pixel ring. The light line along the left and top and
	// the dark line along the right and bottom take the ring inside it.
	cairo_rectangle (cr, 0.5, 0.5, width - 1.0, height - 1.0);
	cairo_stroke (cr);
	setColour (cr, hexColour (0x4A4F55));
	cairo_move_to (cr, 1.5, height - 2.0);
	cairo_line_to (cr, 1.5, 1.5);
	cairo_line_to (cr, width - 2.0, 1.5);
	cairo_stroke (cr);
	setColour (cr, hexColour (0x0B0C0D));
	cairo_move_to (cr, width - 1.5, 2.0);
	cairo_line_to (cr, width - 1.5, height - 1.5);
	cairo_line_to (cr, 2.0, height - 1.5);
	cairo_stroke (cr);
}

void drawScrew (cairo_t* cr, double cx, double cy, double slotAngle)
{
	// The shadow is offset down and right by (0.6, 1.2). It is solid to radius 3.5 and fades out
	// by radius 7.
	cairo_pattern_t* shadow = cairo_pattern_create_radial (cx + 0.6, cy + 1.2, 3.5, cx + 0.6, cy + 1.2, 7.0);
	addStop (shadow, 0.0, {0, 0, 0}, 0.6);
	addStop (shadow, 1.0, {0, 0, 0}, 0.0);
	cairo_set_source (cr, shadow);
	circlePath (cr, cx + 0.6, cy + 1.2, 7.0);
	cairo_fill (cr);
	cairo_pattern_destroy (shadow);

	cairo_pattern_t* head = cairo_pattern_create_radial (cx - 1.8, cy - 2.2, 0.5, cx, cy, 5.0);
	addStop (head, 0.0, hexColour (0xB9BEC4));
	addStop (head, 0.6, hexColour (0x6C7177));
	addStop (head, 1.0, hexColour (0x33363A));
	cairo_set_source (cr, head);
	circlePath (cr, cx, cy, 5.0);
	cairo_fill (cr);
	cairo_pattern_destroy (head);

	// The slot runs through the centre, 3.6 points each way, at slotAngle in the polar convention
	// (0 straight up, growing clockwise).
	const Vec a = polar (cx, cy, 3.6, slotAngle);
	const Vec b = polar (cx, cy, 3.6, slotAngle + 180.0);
	cairo_set_line_cap (cr, CAIRO_LINE_CAP_BUTT);
	cairo_set_line_width (cr, 1.4);
	setColour (cr, hexColour (0x1A1B1D));
	cairo_move_to (cr, a.x, a.y);
	cairo_line_to (cr, b.x, b.y);
	cairo_stroke (cr);
}

// The knob sits in a shallow round recess of the plate.
void drawRecess (cairo_t* cr, double cx, double cy, double s)
{
	// For a 100-point knob (s 1), the recess radius is 34.5, 2 points wider than the skirt.
	const double radius = kSkirtRadius * s + 2.0 * s;
	setColour (cr, hexColour (0x0F1012), 0.85);
	circlePath (cr, cx, cy, radius);
	cairo_fill (cr);
	// The lip is dark at the top and light at the bottom, so the recess reads as sunk into the
	// plate.
	cairo_pattern_t* lip = cairo_pattern_create_linear (cx, cy - radius, cx, cy + radius);
	addStop (lip, 0.0, {0, 0, 0}, 0.8);
	addStop (lip, 1.0, hexColour (0x5A6067), 0.9);
	cairo_set_source (cr, lip);
	cairo_set_line_width (cr, 1.0);
	circlePath (cr, cx, cy, radius);
	cairo_stroke (cr);
	cairo_pattern_destroy (lip);
}

void drawScale (cairo_t* cr, const Fonts& fonts, const KnobScale& knob, double cx, double cy, double s, int maxIndex,
                int frameCount)
{
	cairo_set_line_cap (cr, CAIRO_LINE_CAP_ROUND);
	// Knobs narrower than 90 points get 10-point labels instead of 11.
	fonts.use (cr, Weight::Regular, s < 0.9 ? 10.0 : 11.0);
	// labelTop starts at the top of the major ticks and is pulled up to the highest label drawn,
	// which places the title.
	double labelTop = cy - kMajorTickOuter * s;
	// There is one tick for every entry from 0 to maxIndex inclusive.
	for (int index = 0; index <= maxIndex; ++index)
	{
		// The tick uses the angle of the strip frame the editor shows for this entry.
		const double angle = entryAngle (index, maxIndex, frameCount);
		const bool major = std::find (knob.labelled.begin (), knob.labelled.end (), index) != knob.labelled.end ();
		const Vec inner = polar (cx, cy, kTickInner * s, angle);
		const Vec outer = polar (cx, cy, (major ? kMajorTickOuter : kTickOuter) * s, angle);
		setColour (cr, major ? kMajorTick : kMinorTick);
		cairo_set_line_width (cr, major ? 1.6 : 1.0);
		cairo_move_to (cr, inner.x, inner.y);
		cairo_line_to (cr, outer.x, outer.y);
		cairo_stroke (cr);
		// A labelled entry with no text still gets its long tick.
		if (!major || index >= static_cast<int> (knob.texts.size ()))
			continue;

		// Set the text just outside its mark, whichever way the mark points.
		const std::string& text = knob.texts[index];
		cairo_text_extents_t extents;
		cairo_text_extents (cr, text.c_str (), &extents);
		const double radians = angle * M_PI / 180.0;
		// reach is half the text's box measured along the tick's direction. At 0 degrees (straight
		// up) it is half the height, and at ±90 degrees it is half the width.
		const double reach = std::fabs (std::sin (radians)) * extents.width / 2.0 +
		                     std::fabs (std::cos (radians)) * extents.height / 2.0;
		const Vec centre = polar (cx, cy, kMajorTickOuter * s + 3.0 + reach, angle);
		setColour (cr, kScaleText);
		drawCentredText (cr, text, centre.x, centre.y);
		// Only the topmost label point counts, whatever its angle.
		labelTop = std::min (labelTop, centre.y - extents.height / 2.0);
	}

	// The title above the scale, with a bar in the knob's colour beneath it.
	fonts.use (cr, Weight::Bold, 14.0);
	// The title's centre sits 14 points above the highest label.
	const double titleY = labelTop - 14.0;
	setColour (cr, kTitle);
	drawCentredText (cr, knob.title, cx, titleY, 1.4);
	// The bar is 18 points wide, centred 7 points below the title's centre.
	roundedRectPath (cr, cx - 9.0, titleY + 7.0, 18.0, 2.5, 1.25);
	setColour (cr, lighter (knob.cap, 0.2));
	cairo_fill (cr);

	// The unit between the ends of the scale.
	fonts.use (cr, Weight::Regular, 9.0);
	setColour (cr, kQuiet);
	// The sweep runs from -150 to 150 degrees, which leaves the bottom open. The unit sits in that
	// gap, 38 points below the centre, scaled.
	drawCentredText (cr, knob.unit, cx, cy + 38.0 * s, 0.6);
}

void drawRightAligned (cairo_t* cr, const std::string& text, double right, double baseline, double tracking)
{
	// The start is pulled left by the tracked width, which includes the trailing advance.
	drawTrackedText (cr, text, right - trackedWidth (cr, text, tracking), baseline, tracking);
}

// The product name in the free corner right of the "Ysel Freq" scale.
void drawBrand (cairo_t* cr, const Fonts& fonts, double right, double baseline)
{
	fonts.use (cr, Weight::Bold, 21.0);
	setColour (cr, hexColour (0xF1F3F5));
	// The brand text sits right-aligned against the given edge. It is drawn before the context is
	// shifted, so the position is in plate pixels.
	drawRightAligned (cr, "TAMSIREL", right, baseline, 3.2);
	fonts.use (cr, Weight::Regular, 8.5);
	setColour (cr, hexColour (0x9299A0));
	drawRightAligned (cr, "TONE EQUALISER", right, baseline + 16.0, 2.2);
	// A 40-point bar ends at the right edge, 23 points below the baseline.
	roundedRectPath (cr, right - 40.0, baseline + 23.0, 40.0, 2.0, 1.0);
	setColour (cr, hexColour (0xE06A22));
	cairo_fill (cr);
}

// The zoom menu draws only its white text: give it a dark, clear field.
void drawMenuField (cairo_t* cr, const Fonts& fonts, const editor::Rect& field)
{
	const double margin = 3.0;
	const double x = field.x - margin, y = field.y - margin;
	// The field grows 3 points on every side of the menu's frame.
	const double width = field.width + 2.0 * margin, height = field.height + 2.0 * margin;
	roundedRectPath (cr, x, y, width, height, 4.0);
	setColour (cr, hexColour (0x0B0C0D));
	cairo_fill (cr);
	cairo_pattern_t* lip = cairo_pattern_create_linear (0, y, 0, y + height);
	addStop (lip, 0.0, {0, 0, 0}, 0.9);
	addStop (lip, 1.0, hexColour (0x5A6067), 0.8);
	cairo_set_source (cr, lip);
	cairo_set_line_width (cr, 1.0);
	// The lip is stroked half a point outside the filled field.
	roundedRectPath (cr, x - 0.5, y - 0.5, width + 1.0, height + 1.0, 4.5);
	cairo_stroke (cr);
	cairo_pattern_destroy (lip);

	fonts.use (cr, Weight::Bold, 9.0);
	setColour (cr, kQuiet);
	cairo_text_extents_t extents;
	cairo_text_extents (cr, "ZOOM", &extents);
	// The label ends 6 points left of the field. Its baseline is set so its ink is centred on the
	// field's middle.
	drawRightAligned (cr, "ZOOM", x - 6.0, y + height / 2.0 + extents.height / 2.0, 1.4);
}

} // namespace

cairo_surface_t* drawFaceplate (const editor::ViewSpec& layout, const editor::ViewSpec& background,
                                const Fonts& fonts)
{
	// The frame size is truncated to whole pixels.
	const int width = static_cast<int> (background.frame.width);
	const int height = static_cast<int> (background.frame.height);
	cairo_surface_t* surface = newImage (width, height);
	cairo_t* cr = cairo_create (surface);
	cairo_set_antialias (cr, CAIRO_ANTIALIAS_BEST);

	drawPlate (cr, width, height);
	drawEdge (cr, width, height);
	const double inset = 14.0;
	// Each screw sits 14 points in from its corner, with its own slot angle.
	drawScrew (cr, inset, inset, 35.0);
	drawScrew (cr, inset, height - inset, 110.0);
	drawScrew (cr, width - inset, inset, 70.0);
	drawScrew (cr, width - inset, height - inset, 160.0);
	drawBrand (cr, fonts, width - 30.0, 86.0);

	// Container points to faceplate pixels.
	cairo_translate (cr, -background.frame.x, -background.frame.y);
	for (const editor::ViewSpec& view : layout.children)
	{
		// Option menus are checked first, and then fall through to the knob test, which skips
		// them.
		if (view.viewClass == editor::ViewClass::OptionMenu)
			drawMenuField (cr, fonts, view.frame);
		if (view.viewClass != editor::ViewClass::AnimKnob)
			continue;
		const KnobScale* knob = knobScale (view.control.parameterId);
		// Knobs whose parameter is not in the table get no recess or scale.
		if (!knob)
			continue;
		const double cx = view.frame.x + view.frame.width / 2.0;
		const double cy = view.frame.y + view.frame.height / 2.0;
		// A 100-point-wide knob has scale 1, the size the design radii assume.
		const double s = view.frame.width / 100.0;
		drawRecess (cr, cx, cy, s);
		// maxValue is truncated to the last entry index. subPixmaps is passed as the frame count,
		// the same count the knob strip uses, so the ticks meet the frames.
		drawScale (cr, fonts, *knob, cx, cy, s, static_cast<int> (view.control.maxValue), view.knob.subPixmaps);
	}
	cairo_destroy (cr);
	cairo_surface_flush (surface);
	return surface;
}

} // namespace mirvant::art
