// Pictures of the editor with a menu open over it. Direct2D's drawing into
// a window cannot be read back under Wine, so the editor is drawn into a WIC
// bitmap as in the other pictures, and the menu is read from the screen:
// Wine draws menus with GDI into the menu window's own surface, which a
// BitBlt from the window's DC reads back.
#pragma once

#include "wicpixels.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace menupicture {

// The window as the screen shows it, border included.
inline wicpixels::Image windowPixels (HWND window)
{
	wicpixels::Image image;
	RECT place {};
	if (!GetWindowRect (window, &place) || place.right <= place.left || place.bottom <= place.top)
		return image;
	image.width = place.right - place.left;
	image.height = place.bottom - place.top;
	const HDC source = GetWindowDC (window);
	const HDC copy = CreateCompatibleDC (source);
	BITMAPINFO info {};
	info.bmiHeader.biSize = sizeof info.bmiHeader;
	info.bmiHeader.biWidth = image.width;
	info.bmiHeader.biHeight = -image.height; // rows top to bottom
	info.bmiHeader.biPlanes = 1;
	info.bmiHeader.biBitCount = 32;
	info.bmiHeader.biCompression = BI_RGB;
	void* bits = nullptr;
	const HBITMAP target = CreateDIBSection (copy, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
	const HGDIOBJ before = SelectObject (copy, target);
	BitBlt (copy, 0, 0, image.width, image.height, source, 0, 0, SRCCOPY);
	GdiFlush ();
	image.pixels.assign (static_cast<const std::uint8_t*> (bits),
	                     static_cast<const std::uint8_t*> (bits) + static_cast<size_t> (image.width) * image.height * 4);
	for (size_t i = 3; i < image.pixels.size (); i += 4)
		image.pixels[i] = 255; // GDI leaves the fourth byte alone: opaque
	SelectObject (copy, before);
	DeleteObject (target);
	DeleteDC (copy);
	ReleaseDC (window, source);
	return image;
}

// Puts `piece` on `image` with its top left corner at (left, top), growing
// the image (black) where the piece reaches past it.
inline void paste (wicpixels::Image& image, const wicpixels::Image& piece, int left, int top)
{
	const int width = std::max (image.width, left + piece.width);
	const int height = std::max (image.height, top + piece.height);
	if (width != image.width || height != image.height)
	{
		wicpixels::Image grown;
		grown.width = width;
		grown.height = height;
		grown.pixels.assign (static_cast<size_t> (width) * height * 4, 0);
		for (size_t i = 3; i < grown.pixels.size (); i += 4)
			grown.pixels[i] = 255;
		paste (grown, image, 0, 0);
		image = std::move (grown);
	}
	for (int y = 0; y < piece.height; ++y)
		if (top + y >= 0 && left >= 0)
			std::memcpy (image.pixels.data () + (static_cast<size_t> (top + y) * image.width + left) * 4,
			             piece.at (0, y), static_cast<size_t> (piece.width) * 4);
}

inline bool savePng (const wicpixels::Image& image, const std::string& unixPath)
{
	wicpixels::ComRef<IWICBitmap> bitmap;
	return SUCCEEDED (wicpixels::factory ()->CreateBitmapFromMemory (
	           static_cast<UINT> (image.width), static_cast<UINT> (image.height), GUID_WICPixelFormat32bppPBGRA,
	           static_cast<UINT> (image.width * 4), static_cast<UINT> (image.pixels.size ()),
	           const_cast<BYTE*> (image.pixels.data ()), bitmap.put ()))
	       && wicpixels::savePng (bitmap.get (), unixPath);
}

} // namespace menupicture
