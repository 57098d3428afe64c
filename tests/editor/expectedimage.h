// What a part of a bitmap must look like on the screen, worked out apart
// from the editor's drawing code: libpng decodes the file, and the part is
// scaled here; colour over black and coverage are both kept.
#pragma once

#include "editor_png.h"
#include "x11host.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace edtest {

// Frame `frame` (of height `frameHeight`) of the PNG at `path`, scaled to
// width x height with a good filter, over black; `alpha` (when given) gets
// the scaled frame's own coverage, 255 where it hides what lies below.
inline Capture expectedFrame (const std::string& path, int frame, int frameHeight, int width, int height,
                              std::vector<int>* alpha = nullptr)
{
	Capture result;
	const auto png = mirvant::editor::test::decodePng (path);
	if (!png.ok || png.rgba.empty ())
		return result;
	const int partWidth = static_cast<int> (png.width);
	// The part as premultiplied ARGB, the form cairo scales.
	cairo_surface_t* part = cairo_image_surface_create (CAIRO_FORMAT_ARGB32, partWidth, frameHeight);
	unsigned char* data = cairo_image_surface_get_data (part);
	const int stride = cairo_image_surface_get_stride (part);
	for (int y = 0; y < frameHeight; ++y)
		for (int x = 0; x < partWidth; ++x)
		{
			const unsigned char* p = png.pixel (static_cast<png_uint_32> (x), static_cast<png_uint_32> (frame * frameHeight + y));
			const unsigned a = p[3];
			auto* out = reinterpret_cast<std::uint32_t*> (data + y * stride) + x;
			*out = (a << 24) | ((p[0] * a + 127) / 255 << 16) | ((p[1] * a + 127) / 255 << 8) | ((p[2] * a + 127) / 255);
		}
	cairo_surface_mark_dirty (part);

	// Premultiplied colour is the colour over black.
	cairo_surface_t* scaled = cairo_image_surface_create (CAIRO_FORMAT_ARGB32, width, height);
	cairo_t* cr = cairo_create (scaled);
	cairo_scale (cr, static_cast<double> (width) / partWidth, static_cast<double> (height) / frameHeight);
	cairo_set_source_surface (cr, part, 0, 0);
	cairo_pattern_set_extend (cairo_get_source (cr), CAIRO_EXTEND_PAD);
	cairo_pattern_set_filter (cairo_get_source (cr), CAIRO_FILTER_GOOD);
	cairo_paint (cr);
	cairo_destroy (cr);
	cairo_surface_flush (scaled);

	result.width = width;
	result.height = height;
	result.pixels.resize (static_cast<std::size_t> (width) * height);
	if (alpha)
		alpha->assign (result.pixels.size (), 0);
	const unsigned char* pixels = cairo_image_surface_get_data (scaled);
	const int scaledStride = cairo_image_surface_get_stride (scaled);
	for (int y = 0; y < height; ++y)
		for (int x = 0; x < width; ++x)
		{
			const std::uint32_t v = reinterpret_cast<const std::uint32_t*> (pixels + y * scaledStride)[x];
			if (alpha)
				(*alpha)[static_cast<std::size_t> (y) * width + x] = static_cast<int> (v >> 24);
			result.pixels[static_cast<std::size_t> (y) * width + x] = {static_cast<int> ((v >> 16) & 255),
			                                                           static_cast<int> ((v >> 8) & 255),
			                                                           static_cast<int> (v & 255)};
		}
	cairo_surface_destroy (scaled);
	cairo_surface_destroy (part);
	return result;
}

struct Difference
{
	int largest = 0;   // the largest channel difference of any pixel
	double mean = 0.0; // mean channel difference
};

// How far `actual` at (x, y) is from `expected`, pixel by pixel; with a
// mask, only where the mask is 255.
inline Difference compare (const Capture& actual, int x, int y, const Capture& expected,
                           const std::vector<int>* mask = nullptr)
{
	Difference d;
	long long sum = 0;
	long long compared = 0;
	for (int row = 0; row < expected.height; ++row)
		for (int column = 0; column < expected.width; ++column)
		{
			if (mask && (*mask)[static_cast<std::size_t> (row) * expected.width + column] != 255)
				continue;
			const Rgb& a = actual.at (x + column, y + row);
			const Rgb& e = expected.at (column, row);
			const int diffs[] = {std::abs (a.r - e.r), std::abs (a.g - e.g), std::abs (a.b - e.b)};
			for (int v : diffs)
			{
				d.largest = std::max (d.largest, v);
				sum += v;
			}
			++compared;
		}
	const long long count = 3LL * compared;
	d.mean = count ? static_cast<double> (sum) / static_cast<double> (count) : 0.0;
	return d;
}

} // namespace edtest
