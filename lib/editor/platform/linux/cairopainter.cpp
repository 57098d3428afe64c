/*
 * Carries out the painter's drawing on a cairo context in device pixels. Bitmap parts come already
 * scaled to size from the BitmapCache, so drawing them only copies pixels. Each draw that clips
 * for itself saves and restores the context, while setClip sets a clip that later calls keep.
 */
#include "editor/platform/linux/cairopainter.h"

#include <string>

namespace mirvant::editor {

CairoPainter::CairoPainter (cairo_t* context, BitmapCache& bitmaps) : cr (context), cache (bitmaps) {}

// The reset comes first, so the new clip replaces the earlier one instead of narrowing it.
void CairoPainter::setClip (const PixelRect& clip)
{
	cairo_reset_clip (cr);
	cairo_rectangle (cr, clip.x, clip.y, clip.width, clip.height);
	cairo_clip (cr);
}

void CairoPainter::drawBitmap (const std::string& bitmapPath, const PixelRect& source,
                               const PixelRect& destination, double opacity)
{
	// Nothing is drawn for an empty destination, or for an opacity that is zero, negative or NaN.
	if (destination.empty () || !(opacity > 0.0))
		return;
	cairo_surface_t* part = cache.scaledPart (bitmapPath, source, destination.width, destination.height);
	if (!part)
		return;
	// The part already has the destination's size: placed at whole pixels, it
	// is copied without a second filtering.
	cairo_save (cr);
	cairo_rectangle (cr, destination.x, destination.y, destination.width, destination.height);
	cairo_clip (cr);
	cairo_set_source_surface (cr, part, destination.x, destination.y);
	// Full opacity takes the plain paint; anything between 0 and 1 blends with that alpha.
	if (opacity >= 1.0)
		cairo_paint (cr);
	else
		cairo_paint_with_alpha (cr, opacity);
	cairo_restore (cr);
}

void CairoPainter::setColour (const Colour& colour)
{
	// Colour channels run from 0 to 255 and cairo's from 0 to 1, so 128 becomes about 0.502.
	cairo_set_source_rgba (cr, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0, colour.alpha / 255.0);
}

void CairoPainter::fillRect (const PixelRect& rect, const Colour& colour)
{
	if (rect.empty ())
		return;
	setColour (colour);
	cairo_rectangle (cr, rect.x, rect.y, rect.width, rect.height);
	cairo_fill (cr);
}

// E.g. a 10 x 10 rectangle at 0,0 with line width 2 is stroked along 1,1 to 9,9, so the line
// covers pixels 0 to 10 exactly.
void CairoPainter::strokeRect (const PixelRect& rect, const Colour& colour, double lineWidth)
{
	if (rect.empty () || !(lineWidth > 0.0))
		return;
	// The line's centre runs half its width inside the rectangle's edge.
	const double half = lineWidth / 2.0;
	setColour (colour);
	cairo_set_line_width (cr, lineWidth);
	cairo_rectangle (cr, rect.x + half, rect.y + half, rect.width - lineWidth, rect.height - lineWidth);
	cairo_stroke (cr);
}

// cairo's toy font API picks a system family by name. cairo_set_font_options copies the options,
// so they can be destroyed right away.
void CairoPainter::selectFont (const FontSpec& font, double pixelSize, bool antialias)
{
	cairo_select_font_face (cr, font.family.c_str (),
	                        font.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
	                        font.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
	cairo_set_font_size (cr, pixelSize);
	cairo_font_options_t* options = cairo_font_options_create ();
	cairo_font_options_set_antialias (options, antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
	cairo_set_font_options (cr, options);
	cairo_font_options_destroy (options);
}

// Measures with antialiasing on; x_advance is the same measure that drawText aligns by.
double CairoPainter::textWidth (std::string_view text, const FontSpec& font, double pixelSize)
{
	if (text.empty () || !(pixelSize > 0.0))
		return 0.0;
	selectFont (font, pixelSize, true);
	const std::string line (text);
	cairo_text_extents_t extents {};
	cairo_text_extents (cr, line.c_str (), &extents);
	return extents.x_advance;
}

void CairoPainter::drawText (std::string_view text, const PixelRect& box, const FontSpec& font,
                             double pixelSize, const Colour& colour, TextAlignment alignment, bool antialias)
{
	if (text.empty () || box.empty () || !(pixelSize > 0.0))
		return;
	selectFont (font, pixelSize, antialias);
	// cairo's own text API takes a zero-terminated string and stops at a zero byte.
	const std::string line (text.substr (0, text.find ('\0')));
	cairo_text_extents_t extents {};
	cairo_text_extents (cr, line.c_str (), &extents);
	cairo_font_extents_t fontExtents {};
	cairo_font_extents (cr, &fontExtents);

	// E.g. a box at x 10, y 0, 100 by 20, an advance of 40, ascent 10 and descent 2: centred text
	// starts at x 40, right-aligned text at x 70, and the baseline lies at y (20 - 12) / 2 + 10 =
	// 14.
	double x = box.x;
	if (alignment == TextAlignment::Center)
		x = box.x + (box.width - extents.x_advance) / 2.0;
	else if (alignment == TextAlignment::Right)
		x = box.right () - extents.x_advance;
	// The line's ascent and descent centred in the box.
	const double y = box.y + (box.height - (fontExtents.ascent + fontExtents.descent)) / 2.0 + fontExtents.ascent;

	// The clip keeps text that is wider or taller than its box inside it; restore then drops that
	// clip and the colour.
	cairo_save (cr);
	cairo_rectangle (cr, box.x, box.y, box.width, box.height);
	cairo_clip (cr);
	setColour (colour);
	cairo_move_to (cr, x, y);
	cairo_show_text (cr, line.c_str ());
	cairo_restore (cr);
}

} // namespace mirvant::editor
