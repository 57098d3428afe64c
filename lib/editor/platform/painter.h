// What the views draw with. A painter works in device pixels of the window;
// the frame above it turns points into pixels (zoom x content scale), so the
// views never see a platform type and the back ends never see a view.
#pragma once

#include "editor/description/attributes.h"
#include "editor/description/layout.h"

#include <string>
#include <string_view>

namespace mirvant::editor {

// A rectangle in whole device pixels: left, top, width, height.
struct PixelRect
{
	int x = 0;
	int y = 0;
	int width = 0;
	int height = 0;

	bool empty () const { return width <= 0 || height <= 0; }
	int right () const { return x + width; }
	int bottom () const { return y + height; }

	friend bool operator== (const PixelRect& a, const PixelRect& b)
	{
		return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
	}
	friend bool operator!= (const PixelRect& a, const PixelRect& b) { return !(a == b); }
};

// The part both rectangles cover (empty when they do not meet).
inline PixelRect intersection (const PixelRect& a, const PixelRect& b)
{
	const int left = a.x > b.x ? a.x : b.x;
	const int top = a.y > b.y ? a.y : b.y;
	const int right = a.right () < b.right () ? a.right () : b.right ();
	const int bottom = a.bottom () < b.bottom () ? a.bottom () : b.bottom ();
	if (right <= left || bottom <= top)
		return {};
	return {left, top, right - left, bottom - top};
}

// The smallest rectangle that holds both; an empty one adds nothing.
inline PixelRect boundingUnion (const PixelRect& a, const PixelRect& b)
{
	if (a.empty ())
		return b;
	if (b.empty ())
		return a;
	const int left = a.x < b.x ? a.x : b.x;
	const int top = a.y < b.y ? a.y : b.y;
	const int right = a.right () > b.right () ? a.right () : b.right ();
	const int bottom = a.bottom () > b.bottom () ? a.bottom () : b.bottom ();
	return {left, top, right - left, bottom - top};
}

class Painter
{
public:
	virtual ~Painter () = default;

	// Every later call draws only inside this rectangle (the part being repainted).
	virtual void setClip (const PixelRect& clip) = 0;

	// Draws the part `source` of the bitmap whose file name is `bitmapPath`
	// (in the bitmap's own pixels, frame k of a strip being one such part)
	// scaled into `destination`. The back end scales each part once per
	// destination size with a good filter and keeps the result. A bitmap that
	// cannot be loaded draws nothing.
	virtual void drawBitmap (const std::string& bitmapPath, const PixelRect& source,
	                         const PixelRect& destination, double opacity) = 0;

	virtual void fillRect (const PixelRect& rect, const Colour& colour) = 0;
	// A frame of `lineWidth` pixels drawn inside the rectangle.
	virtual void strokeRect (const PixelRect& rect, const Colour& colour, double lineWidth) = 0;

	// One line of UTF-8 text in `box`, vertically centred, aligned as asked;
	// `pixelSize` is the font's size in device pixels.
	virtual void drawText (std::string_view text, const PixelRect& box, const FontSpec& font,
	                       double pixelSize, const Colour& colour, TextAlignment alignment,
	                       bool antialias) = 0;
};

} // namespace mirvant::editor
