// The cairo painter on an image surface: bitmaps scaled once per size and
// kept, what cannot be loaded draws nothing, and text in the font that
// fontconfig gives for "Arial" bold.
#include "editor/platform/linux/bitmapcache.h"
#include "editor/platform/linux/cairopainter.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace edtest {
namespace {

using namespace mirvant::editor;

// The directory of the plug-in's bitmaps, fixed when the tests are built through the
// TAMSIREL_RESOURCE_DIR definition.
const std::string kResources = TAMSIREL_RESOURCE_DIR;

// An ARGB32 image surface with its own cairo context, both destroyed with the object. A new image
// surface starts with every pixel zero, so any nonzero pixel read later was drawn by the test.
struct Canvas
{
	Canvas (int width, int height)
	: surface (cairo_image_surface_create (CAIRO_FORMAT_ARGB32, width, height)), cr (cairo_create (surface))
	{
	}
	~Canvas ()
	{
		cairo_destroy (cr);
		cairo_surface_destroy (surface);
	}
	// Reads one pixel as cairo stores it: a native-endian 32-bit word with alpha in the top byte
	// and premultiplied colour below. The flush makes pending drawing visible in the data, and
	// rows are stride bytes apart, which may be more than width times four.
	std::uint32_t at (int x, int y)
	{
		cairo_surface_flush (surface);
		const unsigned char* data = cairo_image_surface_get_data (surface);
		return reinterpret_cast<const std::uint32_t*> (data + y * cairo_image_surface_get_stride (surface))[x];
	}
	cairo_surface_t* surface;
	cairo_t* cr;
};

TEST (CairoPainter, ScalesEachPartOncePerSize)
{
	Canvas canvas (300, 300);
	BitmapCache cache;
	CairoPainter painter (canvas.cr, cache);
	const std::string knob = kResources + "/TMSL_knob_magenta.png";
	// The same source part drawn at the same 50 by 50 size in two places must be scaled only once
	// and then reused.
	painter.drawBitmap (knob, {0, 5200, 100, 100}, {0, 0, 50, 50}, 1.0);
	painter.drawBitmap (knob, {0, 5200, 100, 100}, {60, 0, 50, 50}, 1.0);
	EXPECT_EQ (cache.scaledCount (), 1u);
	// A new target size, and then a new source part at that size, each add one scaled copy, which
	// makes three in all.
	painter.drawBitmap (knob, {0, 5200, 100, 100}, {0, 60, 200, 200}, 1.0);
	painter.drawBitmap (knob, {0, 5300, 100, 100}, {0, 60, 200, 200}, 1.0);
	EXPECT_EQ (cache.scaledCount (), 3u);
	// Four bytes per scaled pixel: (50 × 50 + 2 × 200 × 200) × 4 = (2500 + 80000) × 4 = 330000.
	EXPECT_EQ (cache.scaledBytes (), (50u * 50u + 2u * 200u * 200u) * 4u);
	EXPECT_NE (canvas.at (25, 25) >> 24, 0u) << "the knob is drawn";
}

TEST (CairoPainter, WhatCannotBeLoadedDrawsNothing)
{
	// A file with a .png name whose content cannot be loaded as an image. It is removed at the end
	// of the test.
	const std::string broken = std::string (TAMSIREL_TEST_OUTPUT_DIR) + "/broken.png";
	std::ofstream (broken) << "\x89PNG\r\n\x1a\n but not really";
	Canvas canvas (100, 100);
	BitmapCache cache;
	CairoPainter painter (canvas.cr, cache);
	const PixelRect all {0, 0, 100, 100};
	painter.drawBitmap (kResources + "/no_such_bitmap.png", {0, 0, 10, 10}, all, 1.0);
	painter.drawBitmap (broken, {0, 0, 10, 10}, all, 1.0);
	// A part outside the strip, an empty part, an absurd size, no opacity.
	const std::string knob = kResources + "/TMSL_knob_magenta.png";
	painter.drawBitmap (knob, {0, 10450, 100, 100}, all, 1.0);
	painter.drawBitmap (knob, {0, 0, 0, 100}, all, 1.0);
	painter.drawBitmap (knob, {0, 0, 100, 100}, {0, 0, 100000, 100000}, 1.0);
	painter.drawBitmap (knob, {0, 0, 100, 100}, all, 0.0);
	// None of the six calls may leave a scaled copy in the cache.
	EXPECT_EQ (cache.scaledCount (), 0u);
	// Samples every seventh pixel in each direction, 15 × 15 in all; each must still be fully
	// transparent.
	for (int y = 0; y < 100; y += 7)
		for (int x = 0; x < 100; x += 7)
			ASSERT_EQ (canvas.at (x, y), 0u);
	std::remove (broken.c_str ());
}

TEST (CairoPainter, ArialBoldIsLiberationSansBold)
{
	// Fontconfig needs both substitution steps, its configured rules and then its defaults, before
	// FcFontMatch gives the font that an "Arial" bold request really gets.
	FcPattern* pattern = FcNameParse (reinterpret_cast<const FcChar8*> ("Arial:bold"));
	FcConfigSubstitute (nullptr, pattern, FcMatchPattern);
	FcDefaultSubstitute (pattern);
	FcResult result = FcResultNoMatch;
	FcPattern* match = FcFontMatch (nullptr, pattern, &result);
	ASSERT_TRUE (match);
	FcChar8* family = nullptr;
	FcChar8* style = nullptr;
	FcPatternGetString (match, FC_FAMILY, 0, &family);
	FcPatternGetString (match, FC_STYLE, 0, &style);
	EXPECT_STREQ (reinterpret_cast<const char*> (family), "Liberation Sans");
	EXPECT_STREQ (reinterpret_cast<const char*> (style), "Bold");
	FcPatternDestroy (match);
	FcPatternDestroy (pattern);

	// The painter's text is that font's: the same pixels as cairo gives for
	// Liberation Sans Bold placed by hand.
	Canvas ours (120, 40);
	Canvas theirs (120, 40);
	BitmapCache cache;
	CairoPainter painter (ours.cr, cache);
	FontSpec arial;
	arial.family = "Arial";
	arial.bold = true;
	painter.drawText ("200%", {0, 0, 120, 40}, arial, 20.0, {255, 255, 255, 255}, TextAlignment::Center, true);

	cairo_select_font_face (theirs.cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
	cairo_set_font_size (theirs.cr, 20.0);
	cairo_text_extents_t text {};
	cairo_font_extents_t font {};
	cairo_text_extents (theirs.cr, "200%", &text);
	cairo_font_extents (theirs.cr, &font);
	cairo_set_source_rgb (theirs.cr, 1, 1, 1);
	// The text is centred by hand. Horizontally it uses the advance; a 50-pixel advance would
	// start at x = 35. Vertically it centres the ascent-plus-descent box in the 40 rows and puts
	// the baseline one ascent below the top of that box.
	cairo_move_to (theirs.cr, (120 - text.x_advance) / 2, (40 - (font.ascent + font.descent)) / 2 + font.ascent);
	cairo_show_text (theirs.cr, "200%");
	int lit = 0;
	for (int y = 0; y < 40; ++y)
		for (int x = 0; x < 120; ++x)
		{
			// Every pixel must match exactly. The first mismatch stops the test and reports its
			// coordinates.
			ASSERT_EQ (ours.at (x, y), theirs.at (x, y)) << x << "," << y;
			lit += ours.at (x, y) != 0;
		}
	// Requires more than 100 lit pixels, so two canvases that are both empty cannot pass.
	EXPECT_GT (lit, 100);
}

TEST (CairoPainter, FillsAndStrokesInsideTheRectangleWithinTheClip)
{
	Canvas canvas (50, 50);
	BitmapCache cache;
	CairoPainter painter (canvas.cr, cache);
	// The clip covers x 0 to 29, so columns 30 to 39 of the 30-wide rectangle (x 10 to 39) must
	// stay empty.
	painter.setClip ({0, 0, 30, 50});
	painter.fillRect ({10, 10, 30, 30}, {255, 0, 0, 255});
	painter.strokeRect ({10, 10, 30, 30}, {0, 0, 255, 255}, 2.0);
	// 0xffff0000 is opaque red in cairo's ARGB word; 0xff0000ff is opaque blue.
	EXPECT_EQ (canvas.at (15, 15), 0xffff0000u);
	// The 2-pixel frame is drawn wholly inside the rectangle: columns 10 and 11 are blue, column
	// 12 is the red fill, and column 9 is untouched.
	EXPECT_EQ (canvas.at (10, 10), 0xff0000ffu) << "the frame lies inside";
	EXPECT_EQ (canvas.at (11, 20), 0xff0000ffu);
	EXPECT_EQ (canvas.at (12, 20), 0xffff0000u);
	EXPECT_EQ (canvas.at (9, 20), 0u);
	EXPECT_EQ (canvas.at (35, 20), 0u) << "outside the clip";
}

} // namespace
} // namespace edtest
