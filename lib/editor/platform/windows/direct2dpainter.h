// The Painter of the Windows back end: Direct2D into any render target (the
// window's, or a WIC bitmap's when a test reads the pixels back). Each bitmap
// part is scaled once per destination size from the decoded PNG and kept as
// a Direct2D bitmap of the current target.
#pragma once

#include "editor/platform/painter.h"
#include "editor/platform/windows/comref.h"
#include "editor/platform/windows/imagestore.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

struct ID2D1RenderTarget;
struct ID2D1Bitmap;
struct ID2D1SolidColorBrush;
struct IDWriteTextFormat;

namespace mirvant::editor {

class Direct2DPainter : public Painter
{
public:
	// Takes the bitmaps from `imageStore` (shared with other painters).
	explicit Direct2DPainter (std::shared_ptr<ImageStore> imageStore);
	~Direct2DPainter () override;

	Direct2DPainter (const Direct2DPainter&) = delete;
	Direct2DPainter& operator= (const Direct2DPainter&) = delete;

	// Draws into `target` between its BeginDraw and EndDraw. Objects made for
	// another target are dropped first.
	void beginPaint (ID2D1RenderTarget* target);
	// Removes the clip; call before the target's EndDraw.
	void endPaint ();
	// Drops everything made for the current target (a lost device).
	void releaseTargetObjects ();

	void setClip (const PixelRect& clip) override;
	void drawBitmap (const std::string& bitmapPath, const PixelRect& source, const PixelRect& destination,
	                 double opacity) override;
	void fillRect (const PixelRect& rect, const Colour& colour) override;
	void strokeRect (const PixelRect& rect, const Colour& colour, double lineWidth) override;
	void drawText (std::string_view text, const PixelRect& box, const FontSpec& font, double pixelSize,
	               const Colour& colour, TextAlignment alignment, bool antialias) override;

private:
	using BitmapKey = std::tuple<std::string, int, int, int, int, int, int>;
	using FontKey = std::tuple<std::string, double, bool, bool>;

	ID2D1Bitmap* scaledBitmap (const std::string& path, const PixelRect& source, const PixelRect& destination);
	ID2D1SolidColorBrush* brush (const Colour& colour);
	IDWriteTextFormat* textFormat (const FontSpec& font, double pixelSize);
	void clearBitmaps ();

	std::shared_ptr<ImageStore> images;
	ID2D1RenderTarget* target = nullptr;
	bool clipped = false;
	std::map<BitmapKey, ComRef<ID2D1Bitmap>> bitmaps;
	std::size_t bitmapBytes = 0;
	ComRef<ID2D1SolidColorBrush> solidBrush;
	std::map<FontKey, ComRef<IDWriteTextFormat>> textFormats;
};

} // namespace mirvant::editor
