/*
 * Converts a cairo ARGB32 image into a PNG file with 8-bit RGBA rows. straightRgba copies the
 * surface's pixels into a tightly packed buffer and undoes the premultiplication. writeRgbaPng
 * then streams that buffer to libpng one row at a time. Any libpng error jumps back to the setjmp
 * point, and the function returns false.
 */
#include "pngwriter.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace mirvant::art {

namespace {

// cairo keeps premultiplied native-endian ARGB words; PNG wants straight RGBA.
std::vector<unsigned char> straightRgba (cairo_surface_t* image)
{
	// Flushing first makes pending drawing reach the pixel data before it is read.
	cairo_surface_flush (image);
	const int width = cairo_image_surface_get_width (image);
	const int height = cairo_image_surface_get_height (image);
	const int stride = cairo_image_surface_get_stride (image);
	const unsigned char* data = cairo_image_surface_get_data (image);
	std::vector<unsigned char> rgba (static_cast<std::size_t> (width) * height * 4);
	for (int y = 0; y < height; ++y)
	{
		// Rows are stride bytes apart, which can be more than width * 4, so each source row is
		// addressed by stride while the output is packed with no gaps.
		const auto* row = reinterpret_cast<const std::uint32_t*> (data + static_cast<std::size_t> (y) * stride);
		for (int x = 0; x < width; ++x)
		{
			const std::uint32_t argb = row[x];
			const unsigned alpha = argb >> 24;
			unsigned char* out = &rgba[(static_cast<std::size_t> (y) * width + x) * 4];
			for (int channel = 0; channel < 3; ++channel)
			{
				// For channel 0, 1 and 2 the shift is 16, 8 and 0, which picks red, green and blue
				// out of the native-endian word.
				const unsigned premultiplied = (argb >> (16 - 8 * channel)) & 0xFF;
				// Alpha is divided out with rounding: premultiplied 64 at alpha 128 gives (16320 +
				// 64) / 128 = 128. A fully transparent pixel becomes black, which avoids dividing
				// by zero.
				out[channel] = alpha == 0 ? 0 : static_cast<unsigned char> ((premultiplied * 255 + alpha / 2) / alpha);
			}
			out[3] = static_cast<unsigned char> (alpha);
		}
	}
	return rgba;
}

} // namespace

bool writeRgbaPng (cairo_surface_t* image, const std::string& path)
{
	// Only ARGB32 is accepted, because straightRgba reads every pixel as a 32-bit word with alpha
	// in the top byte.
	if (!image || cairo_image_surface_get_format (image) != CAIRO_FORMAT_ARGB32)
		return false;
	const auto width = static_cast<png_uint_32> (cairo_image_surface_get_width (image));
	const auto height = static_cast<png_uint_32> (cairo_image_surface_get_height (image));
	std::vector<unsigned char> rgba = straightRgba (image);

	// fclose runs whenever the function returns, including the early returns and the setjmp path.
	std::unique_ptr<FILE, int (*) (FILE*)> file (std::fopen (path.c_str (), "wb"), &std::fclose);
	if (!file)
		return false;
	png_structp png = png_create_write_struct (PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
	png_infop info = png ? png_create_info_struct (png) : nullptr;
	// libpng reports errors by a longjmp to this point, and both structs are destroyed before
	// returning false. The same cleanup runs when creating the info struct failed.
	if (!info || setjmp (png_jmpbuf (png)))
	{
		png_destroy_write_struct (&png, &info);
		return false;
	}
	png_init_io (png, file.get ());
	png_set_IHDR (png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
	              PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
	png_set_compression_level (png, 9);
	png_write_info (png, info);
	for (png_uint_32 y = 0; y < height; ++y)
		png_write_row (png, &rgba[static_cast<std::size_t> (y) * width * 4]);
	png_write_end (png, nullptr);
	png_destroy_write_struct (&png, &info);
	return true;
}

} // namespace mirvant::art
