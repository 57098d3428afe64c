/*
 * Implements Painter over a Direct2D render target handed in by beginPaint, which must come before
 * any drawing and be matched by endPaint before the target's EndDraw; every draw call returns
 * early while no target is set. Scaled bitmaps and the single solid brush are made by the current
 * target and are dropped when a different target arrives. Text formats do not depend on a target
 * and live as long as the painter. Each bitmap, brush and text format made or released is reported
 * to the back-end counters.
 */
#include "editor/platform/windows/direct2dpainter.h"

#include "editor/platform/windows/backendcount.h"
#include "editor/platform/windows/directwritefonts.h"
#include "editor/platform/windows/pixelscale.h"
#include "editor/platform/windows/windowsservices.h"

#include <d2d1.h>
#include <dwrite.h>

#include <algorithm>
#include <limits>

namespace mirvant::editor {

namespace {

// Knob strips drawn through all their frames at a large zoom would otherwise
// keep every frame they ever showed.
constexpr std::size_t kMaxScaledBytes = 64u * 1024u * 1024u;

D2D1_RECT_F toRectF (const PixelRect& rect)
{
	return D2D1::RectF (static_cast<float> (rect.x), static_cast<float> (rect.y), static_cast<float> (rect.right ()),
	                    static_cast<float> (rect.bottom ()));
}

D2D1_COLOR_F toColorF (const Colour& colour)
{
	return D2D1::ColorF (colour.red / 255.0f, colour.green / 255.0f, colour.blue / 255.0f, colour.alpha / 255.0f);
}

} // namespace

Direct2DPainter::Direct2DPainter (std::shared_ptr<ImageStore> imageStore) : images (std::move (imageStore)) {}

Direct2DPainter::~Direct2DPainter ()
{
	// Bitmaps and the brush are counted down by releaseTargetObjects; text formats are counted
	// down here, and only the non-null ones, because a failed creation is also stored, as a null
	// entry.
	releaseTargetObjects ();
	for (auto& entry : textFormats)
		if (entry.second)
			countReleased (BackEndObject::TextFormat);
}

void Direct2DPainter::beginPaint (ID2D1RenderTarget* newTarget)
{
	// Direct2D bitmaps and brushes belong to the target that created them, so a new target drops
	// the old ones, while repainting the same target keeps its cache.
	if (newTarget != target)
		releaseTargetObjects ();
	target = newTarget;
	// A new paint starts with no clip pushed.
	clipped = false;
	if (target)
	{
		// One DIP is one device pixel: the frame above has applied the scale.
		target->SetDpi (96.0f, 96.0f);
		target->SetTransform (D2D1::Matrix3x2F::Identity ());
		// Aliased edges leave fills and strokes on whole-pixel coordinates crisp instead of
		// blending their borders.
		target->SetAntialiasMode (D2D1_ANTIALIAS_MODE_ALIASED);
	}
}

void Direct2DPainter::endPaint ()
{
	// Push and pop must pair inside one BeginDraw/EndDraw, so the single clip that setClip leaves
	// pushed is popped here.
	if (target && clipped)
		target->PopAxisAlignedClip ();
	clipped = false;
}

void Direct2DPainter::releaseTargetObjects ()
{
	clearBitmaps ();
	if (solidBrush)
	{
		solidBrush.reset ();
		countReleased (BackEndObject::Brush);
	}
	// Until the next beginPaint, every draw call returns without drawing.
	target = nullptr;
	clipped = false;
}

void Direct2DPainter::clearBitmaps ()
{
	for (auto& entry : bitmaps)
		if (entry.second)
			countReleased (BackEndObject::Bitmap);
	bitmaps.clear ();
	// The byte total restarts at zero, so the size cap is measured again from an empty cache.
	bitmapBytes = 0;
}

void Direct2DPainter::setClip (const PixelRect& clip)
{
	if (!target)
		return;
	// Only one clip is ever pushed: the previous one is popped first, so clips replace each other
	// rather than nest.
	if (clipped)
		target->PopAxisAlignedClip ();
	target->PushAxisAlignedClip (toRectF (clip), D2D1_ANTIALIAS_MODE_ALIASED);
	clipped = true;
}

ID2D1Bitmap* Direct2DPainter::scaledBitmap (const std::string& path, const PixelRect& source,
                                            const PixelRect& destination)
{
	// The key holds the source part and the destination size, not its position. Frame 3 of a strip
	// of 64-pixel frames, (0,192,64,64) drawn at 96x96, has the key (path,0,192,64,64,96,96)
	// wherever it is drawn.
	const BitmapKey key {path,           source.x,          source.y, source.width, source.height,
	                     destination.width, destination.height};
	auto found = bitmaps.find (key);
	if (found != bitmaps.end ())
		return found->second.get ();

	const DecodedImage* decoded = images ? images->image (path) : nullptr;
	if (!decoded)
		return nullptr;
	// Only the part of `source` that lies inside the picture is drawn.
	const PixelRect inside = intersection (source, {0, 0, decoded->width, decoded->height});
	// A source that is not wholly inside the image draws nothing. For example, (0,60,64,64) on a
	// 64x100 image meets it in (0,60,64,40), which differs from the source.
	if (inside != source)
		return nullptr;
	// Four bytes per destination pixel, so 96x96 costs 36,864 bytes. Reaching the cap empties the
	// whole cache rather than evicting single entries.
	const std::size_t bytes = static_cast<std::size_t> (destination.width) * destination.height * 4;
	if (bitmapBytes + bytes > kMaxScaledBytes)
		clearBitmaps ();

	// Address of the part's top-left pixel: source.y rows of width*4 bytes, then source.x pixels
	// of 4 bytes. The full row width is passed as the stride because the part's rows are not
	// contiguous.
	const std::uint8_t* first =
	    decoded->pixels.data () + (static_cast<size_t> (source.y) * decoded->width + source.x) * 4;
	const std::vector<std::uint8_t> pixels =
	    scalePixels (first, decoded->width * 4, source.width, source.height, destination.width, destination.height);
	ComRef<ID2D1Bitmap> bitmap;
	const D2D1_BITMAP_PROPERTIES properties =
	    D2D1::BitmapProperties (D2D1::PixelFormat (DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED));
	// A failure returns before anything is counted or cached, so the next draw of this part tries
	// again.
	if (pixels.empty ()
	    || FAILED (target->CreateBitmap (D2D1::SizeU (static_cast<UINT32> (destination.width),
	                                                  static_cast<UINT32> (destination.height)),
	                                     pixels.data (), static_cast<UINT32> (destination.width) * 4, properties,
	                                     bitmap.put ())))
		return nullptr;
	countCreated (BackEndObject::Bitmap);
	bitmapBytes += bytes;
	return (bitmaps[key] = std::move (bitmap)).get ();
}

void Direct2DPainter::drawBitmap (const std::string& bitmapPath, const PixelRect& source,
                                  const PixelRect& destination, double opacity)
{
	// The negated test also rejects a NaN opacity; an opacity above 1 is clamped to 1 below.
	if (!target || source.empty () || destination.empty () || !(opacity > 0.0))
		return;
	// The bitmap already has the destination's exact size, so nearest-neighbour maps it one to
	// one.
	if (ID2D1Bitmap* bitmap = scaledBitmap (bitmapPath, source, destination))
		target->DrawBitmap (bitmap, toRectF (destination), static_cast<float> (std::min (opacity, 1.0)),
		                    D2D1_BITMAP_INTERPOLATION_MODE_NEAREST_NEIGHBOR, nullptr);
}

ID2D1SolidColorBrush* Direct2DPainter::brush (const Colour& colour)
{
	// A single brush is recoloured for each call instead of keeping one per colour. It is created
	// on first use from the current target, which every caller has checked.
	if (!solidBrush)
	{
		if (FAILED (target->CreateSolidColorBrush (toColorF (colour), solidBrush.put ())))
			return nullptr;
		countCreated (BackEndObject::Brush);
	}
	solidBrush->SetColor (toColorF (colour));
	return solidBrush.get ();
}

void Direct2DPainter::fillRect (const PixelRect& rect, const Colour& colour)
{
	if (!target || rect.empty ())
		return;
	if (ID2D1SolidColorBrush* solid = brush (colour))
		target->FillRectangle (toRectF (rect), solid);
}

void Direct2DPainter::strokeRect (const PixelRect& rect, const Colour& colour, double lineWidth)
{
	if (!target || rect.empty () || !(lineWidth > 0.0))
		return;
	ID2D1SolidColorBrush* solid = brush (colour);
	if (!solid)
		return;
	// The line's middle runs half a width inside, so all of it is inside.
	const float half = static_cast<float> (lineWidth) / 2.0f;
	D2D1_RECT_F inner = toRectF (rect);
	inner.left += half;
	inner.top += half;
	inner.right -= half;
	inner.bottom -= half;
	target->DrawRectangle (inner, solid, static_cast<float> (lineWidth));
}

IDWriteTextFormat* Direct2DPainter::textFormat (const FontSpec& font, double pixelSize)
{
	// Formats are keyed by family, exact pixel size, bold and italic. A failed creation is kept as
	// a null entry, so the same request is not retried on every draw.
	const FontKey key {font.family, pixelSize, font.bold, font.italic};
	auto found = textFormats.find (key);
	if (found != textFormats.end ())
		return found->second.get ();
	ComRef<IDWriteTextFormat> format = createTextFormat (font.family, static_cast<float> (pixelSize), font.bold,
	                                                     font.italic);
	if (format)
	{
		// Centring the paragraph in the layout box gives the vertical centring, and no wrapping
		// keeps the text on one line.
		format->SetParagraphAlignment (DWRITE_PARAGRAPH_ALIGNMENT_CENTER);
		format->SetWordWrapping (DWRITE_WORD_WRAPPING_NO_WRAP);
		countCreated (BackEndObject::TextFormat);
	}
	return (textFormats[key] = std::move (format)).get ();
}

void Direct2DPainter::drawText (std::string_view text, const PixelRect& box, const FontSpec& font,
                                double pixelSize, const Colour& colour, TextAlignment alignment, bool antialias)
{
	if (!target || text.empty () || box.empty () || !(pixelSize > 0.0))
		return;
	IDWriteTextFormat* format = textFormat (font, pixelSize);
	ID2D1SolidColorBrush* solid = format ? brush (colour) : nullptr;
	if (!solid)
		return;
	// Alignment is not part of the key, so it is set on the shared cached format at each call.
	format->SetTextAlignment (alignment == TextAlignment::Left    ? DWRITE_TEXT_ALIGNMENT_LEADING
	                          : alignment == TextAlignment::Right ? DWRITE_TEXT_ALIGNMENT_TRAILING
	                                                              : DWRITE_TEXT_ALIGNMENT_CENTER);
	// The text antialias mode stays on the target and applies to later text until it is set again.
	target->SetTextAntialiasMode (antialias ? D2D1_TEXT_ANTIALIAS_MODE_GRAYSCALE : D2D1_TEXT_ANTIALIAS_MODE_ALIASED);
	const std::wstring wide = widen (std::string (text));
	// The clip option keeps glyphs inside the box as well as inside the painter's clip.
	target->DrawText (wide.c_str (), static_cast<UINT32> (wide.size ()), format, toRectF (box), solid,
	                  D2D1_DRAW_TEXT_OPTIONS_CLIP);
}

} // namespace mirvant::editor
