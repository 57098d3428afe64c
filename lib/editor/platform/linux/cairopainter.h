// The Painter of the Linux back end: cairo drawing into an image surface
// (the window's back buffer), bitmaps from a BitmapCache, text through
// cairo's font selection, which asks fontconfig ("Arial" -> Liberation Sans).
#pragma once

#include "editor/platform/linux/bitmapcache.h"
#include "editor/platform/painter.h"

#include <cairo.h>

namespace mirvant::editor {

class CairoPainter final : public Painter
{
public:
	// Draws with `context` (not owned), which the caller keeps alive.
	CairoPainter (cairo_t* context, BitmapCache& bitmaps);

	void setClip (const PixelRect& clip) override;
	void drawBitmap (const std::string& bitmapPath, const PixelRect& source, const PixelRect& destination,
	                 double opacity) override;
	void fillRect (const PixelRect& rect, const Colour& colour) override;
	void strokeRect (const PixelRect& rect, const Colour& colour, double lineWidth) override;
	void drawText (std::string_view text, const PixelRect& box, const FontSpec& font, double pixelSize,
	               const Colour& colour, TextAlignment alignment, bool antialias) override;

	// The width in device pixels that drawText would give this text.
	double textWidth (std::string_view text, const FontSpec& font, double pixelSize);

private:
	void selectFont (const FontSpec& font, double pixelSize, bool antialias);
	void setColour (const Colour& colour);

	cairo_t* cr;
	BitmapCache& cache;
};

} // namespace mirvant::editor
