// PNG files decoded by libpng, independently of the cairo code that draws them.
#pragma once

#include <png.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace mirvant::editor::test {

// Holds one decoded image. ok turns true whenever libpng reads the header without error, even for
// other formats, while rgba is filled only for 8-bit, non-interlaced RGBA. Callers must check
// colourType, bitDepth and interlace before reading pixels.
struct DecodedPng
{
	bool ok = false;
	png_uint_32 width = 0;
	png_uint_32 height = 0;
	int colourType = -1;
	int bitDepth = 0;
	int interlace = -1;
	std::vector<unsigned char> rgba; // width * height * 4, rows top to bottom

	// Has no bounds check and needs a filled rgba. For example, in a 100-pixel-wide image, pixel
	// (3, 2) starts at byte (2 * 100 + 3) * 4 = 812.
	const unsigned char* pixel (png_uint_32 x, png_uint_32 y) const { return &rgba[(y * width + x) * 4]; }
};

inline DecodedPng decodePng (const std::string& path)
{
	DecodedPng image;
	// The fclose deleter closes the file on every return, including the error return below.
	std::unique_ptr<FILE, int (*) (FILE*)> file (std::fopen (path.c_str (), "rb"), &std::fclose);
	if (!file)
		return image;
	png_structp png = png_create_read_struct (PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
	png_infop info = png ? png_create_info_struct (png) : nullptr;
	// libpng reports read errors by jumping back here, and setjmp then returns nonzero. Both that
	// case and a failed info struct clean up and answer ok false.
	if (!info || setjmp (png_jmpbuf (png)))
	{
		png_destroy_read_struct (&png, &info, nullptr);
		image.ok = false;
		return image;
	}
	png_init_io (png, file.get ());
	png_read_info (png, info);
	image.width = png_get_image_width (png, info);
	image.height = png_get_image_height (png, info);
	image.colourType = png_get_color_type (png, info);
	image.bitDepth = png_get_bit_depth (png, info);
	image.interlace = png_get_interlace_type (png, info);
	// Other layouts keep only the header fields and leave rgba empty.
	if (image.colourType == PNG_COLOR_TYPE_RGB_ALPHA && image.bitDepth == 8 &&
	    image.interlace == PNG_INTERLACE_NONE)
	{
		// Casting to size_t before multiplying keeps width * height * 4 from wrapping in 32 bits.
		image.rgba.resize (static_cast<std::size_t> (image.width) * image.height * 4);
		// Each row pointer points into the single buffer at a stride of width * 4, top row first,
		// so png_read_image fills rgba in place.
		std::vector<png_bytep> rows (image.height);
		for (png_uint_32 y = 0; y < image.height; ++y)
			rows[y] = &image.rgba[static_cast<std::size_t> (y) * image.width * 4];
		png_read_image (png, rows.data ());
		png_read_end (png, nullptr);
	}
	png_destroy_read_struct (&png, &info, nullptr);
	image.ok = true;
	return image;
}

} // namespace mirvant::editor::test
