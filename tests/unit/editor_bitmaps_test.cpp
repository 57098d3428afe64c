// The committed bitmaps: their format and frame layout as the description
// needs them, what the frames show, and that the generator still draws
// exactly these pixels.
#include "editor/description/layout.h"
#include "editor/description/reader.h"
#include "editor/frames.h"
#include "editorart.h"
#include "editor_png.h"
#include "editor_test_files.h"
#include "knobdesign.h"
#include "pngwriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

using namespace mirvant;
using editor::test::decodePng;
using editor::test::DecodedPng;

namespace {

// One committed bitmap with its expected pixel size, frame count and the height of one frame.
// Frames are stacked vertically.
struct BitmapRow
{
	const char* file;
	png_uint_32 width;
	png_uint_32 height;
	png_uint_32 frames;
	png_uint_32 frameHeight;
};

// Height is frames times frame height, for example 105 × 100 = 10500 for most knobs, 35 × 100 =
// 3500 for ysel, and 105 × 70 = 7350 for the 70-pixel-wide white knob.
const BitmapRow kBitmaps[] = {
	{"TMSL_background.png", 1202, 302, 1, 302},    {"TMSL_knob_black.png", 100, 10500, 105, 100},
	{"TMSL_knob_blue.png", 100, 10500, 105, 100},   {"TMSL_knob_green.png", 100, 10500, 105, 100},
	{"TMSL_knob_magenta.png", 100, 10500, 105, 100}, {"TMSL_knob_orange.png", 100, 10500, 105, 100},
	{"TMSL_knob_yellow.png", 100, 10500, 105, 100}, {"TMSL_knob_ysel.png", 100, 3500, 35, 100},
	{"TMSL_knob_white.png", 70, 7350, 105, 70},     {"TMSL_bypass.png", 100, 200, 2, 100},
};

// Builds the path of a file in the resource folder of the source tree, not the build output.
std::string committed (const std::string& file)
{
	return editor::test::resourceFolderInSources () + "/" + file;
}

// A failed read records a test failure and returns an empty ViewSpec. Loops over its children then
// find nothing, while children.at (0) on it throws.
editor::ViewSpec committedLayout ()
{
	std::string error;
	auto layout = art::editorLayoutFromFile (committed ("TMSL_editor.uidesc"), error);
	EXPECT_TRUE (layout) << error;
	return layout.value_or (editor::ViewSpec {});
}

// These are the Rec. 709 luma weights applied to 0..255 channels. Alpha is ignored, so results run
// from 0 to 255.
double luminance (const unsigned char* rgba)
{
	return 0.2126 * rgba[0] + 0.7152 * rgba[1] + 0.0722 * rgba[2];
}

TEST (EditorBitmaps, FormatSizeAndFramesMatchTheDescription)
{
	const editor::ViewSpec layout = committedLayout ();
	for (const BitmapRow& row : kBitmaps)
	{
		SCOPED_TRACE (row.file);
		DecodedPng png = decodePng (committed (row.file));
		ASSERT_TRUE (png.ok);
		EXPECT_EQ (png.width, row.width);
		EXPECT_EQ (png.height, row.height);
		EXPECT_EQ (png.colourType, PNG_COLOR_TYPE_RGB_ALPHA);
		EXPECT_EQ (png.bitDepth, 8);
		EXPECT_EQ (png.interlace, PNG_INTERLACE_NONE);
		// The height must split into whole frames before the frame count is compared.
		EXPECT_EQ (png.height % row.frameHeight, 0u);
		EXPECT_EQ (png.height / row.frameHeight, row.frames);

		// The view that shows the bitmap agrees on its frames.
		const editor::ViewSpec* view = nullptr;
		// If several children show the same bitmap, the last one found is checked.
		for (const auto& child : layout.children)
			if (child.bitmapPath == row.file)
				view = &child;
		ASSERT_NE (view, nullptr);
		// Knobs state their frame count and frame height directly. Other views show one frame at a
		// time, so their own size must equal one frame.
		if (view->viewClass == editor::ViewClass::AnimKnob)
		{
			EXPECT_EQ (static_cast<png_uint_32> (view->knob.subPixmaps), row.frames);
			EXPECT_EQ (view->knob.heightOfOneImage, row.frameHeight);
			EXPECT_EQ (view->frame.width, row.width);
		}
		else
		{
			EXPECT_EQ (view->frame.width, row.width);
			EXPECT_EQ (view->frame.height, row.frameHeight);
		}
	}
}

TEST (EditorBitmaps, KnobPointersSweepEvenlyAcrossTheFrames)
{
	for (const art::KnobScale& knob : art::knobScales ())
	{
		SCOPED_TRACE (knob.bitmap);
		DecodedPng png = decodePng (committed (knob.bitmap));
		ASSERT_TRUE (png.ok);
		ASSERT_FALSE (png.rgba.empty ());
		const double size = png.width;
		const double scale = size / 100.0;
		const bool lightPointer = knob.pointer.r + knob.pointer.g + knob.pointer.b > 1.5;
		// The pixel under the pointer of frame k, a little inside the cap's edge,
		// is pointer-coloured in frame k and cap-coloured in the frame half a
		// sweep away: same place, same light, only the pointer moved.
		const png_uint_32 frames = png.height / png.width;
		// Knob frames are square, so the count is height over width, for example 10500 / 100 =
		// 105.
		for (png_uint_32 frame = 0; frame < frames; ++frame)
		{
			const double radians = art::frameAngle (static_cast<int> (frame), static_cast<int> (frames)) * M_PI / 180.0;
			// The probe is 14 pixels from the centre per 100 pixels of width, along the pointer's
			// angle. 0° points straight up and positive angles turn clockwise, since y grows
			// downward.
			const auto x = static_cast<png_uint_32> (size / 2.0 + 14.0 * scale * std::sin (radians));
			const auto y = static_cast<png_uint_32> (size / 2.0 - 14.0 * scale * std::cos (radians));
			// far is the frame half the sweep away. With 105 frames, frame 0 is compared with
			// frame 52, and frame 60 with frame 7.
			const png_uint_32 far = (frame + frames / 2) % frames;
			// Frame k starts at row k × width because each frame is as tall as it is wide.
			const double onPointer = luminance (png.pixel (x, frame * png.width + y));
			const double elsewhere = luminance (png.pixel (x, far * png.width + y));
			// A pointer whose colour components sum above 1.5 counts as light and must be brighter
			// than the cap by more than 40. Otherwise it must be darker by more than 40.
			if (lightPointer)
				EXPECT_GT (onPointer, elsewhere + 40.0) << "frame " << frame;
			else
				EXPECT_LT (onPointer, elsewhere - 40.0) << "frame " << frame;
			// The angle is the sweep's even step.
			EXPECT_DOUBLE_EQ (art::frameAngle (static_cast<int> (frame), static_cast<int> (frames)),
			                  -150.0 + 300.0 * frame / (frames - 1));
		}
	}
}

// For every entry of every knob, the faceplate has a scale mark exactly where
// the frame the editor shows for that entry points, and plain plate halfway
// to the next mark.
TEST (EditorBitmaps, ScaleMarksSitWhereTheKnobPoints)
{
	const editor::ViewSpec layout = committedLayout ();
	DecodedPng plate = decodePng (committed ("TMSL_background.png"));
	ASSERT_TRUE (plate.ok);
	ASSERT_FALSE (plate.rgba.empty ());
	// The background is taken to be the first child. Subtracting its frame origin turns knob
	// centres into faceplate pixel coordinates.
	const editor::ViewSpec* background = &layout.children.at (0);
	// Brightest pixel near a point: marks are thin antialiased lines.
	const auto brightest = [&] (double x, double y) {
		// The brightest pixel in the 3×3 block around the point is returned, so a thin line just
		// off the exact point still counts.
		double best = 0.0;
		for (int dy = -1; dy <= 1; ++dy)
			for (int dx = -1; dx <= 1; ++dx)
				best = std::max (best, luminance (plate.pixel (static_cast<png_uint_32> (x + dx),
				                                               static_cast<png_uint_32> (y + dy))));
		return best;
	};
	int knobs = 0;
	for (const editor::ViewSpec& knob : layout.children)
	{
		if (knob.viewClass != editor::ViewClass::AnimKnob)
			continue;
		++knobs;
		SCOPED_TRACE (knob.bitmapPath);
		const double cx = knob.frame.x + knob.frame.width / 2.0 - background->frame.x;
		const double cy = knob.frame.y + knob.frame.height / 2.0 - background->frame.y;
		// The marks lie 38 pixels out per 100 pixels of knob width: 38 for a 100-pixel knob and
		// 26.6 for a 70-pixel one.
		const double radius = 38.0 * knob.frame.width / 100.0;
		const int frames = knob.knob.subPixmaps;
		// maxValue is the index of the last list entry, so entries run 0..maxIndex.
		const int maxIndex = static_cast<int> (knob.control.maxValue);
		const auto pointAt = [&] (double degrees) {
			const double radians = degrees * M_PI / 180.0;
			return brightest (cx + radius * std::sin (radians), cy - radius * std::cos (radians));
		};
		const auto angleOf = [&] (int index) {
			// knobFrame gives the frame the editor shows for an entry, and the same even sweep
			// turns that frame into degrees.
			return -150.0 + 300.0 * editor::knobFrame (index, 0, maxIndex, frames) / (frames - 1);
		};
		for (int index = 0; index <= maxIndex; ++index)
		{
			EXPECT_GT (pointAt (angleOf (index)), 80.0) << "no mark for entry " << index;
			if (index < maxIndex)
			{
				// Marks must read above 80 while the midpoint between neighbouring marks reads
				// below 60, so adjacent marks cannot have merged into one band.
				EXPECT_LT (pointAt ((angleOf (index) + angleOf (index + 1)) / 2.0), 60.0)
				    << "no gap after entry " << index;
			}
		}
	}
	// The committed layout has eight knobs. A smaller count would let missing knobs pass
	// unchecked.
	EXPECT_EQ (knobs, 8);
}

TEST (EditorBitmaps, BypassFramesDifferAndLeaveTheMenuClear)
{
	DecodedPng png = decodePng (committed ("TMSL_bypass.png"));
	ASSERT_TRUE (png.ok);
	ASSERT_FALSE (png.rgba.empty ());
	std::size_t differing = 0;
	// Both frames are 100 × 100. More than 1000 of the 10000 pixels must differ between the off
	// and on frames.
	for (png_uint_32 y = 0; y < 100; ++y)
		for (png_uint_32 x = 0; x < 100; ++x)
			differing += std::memcmp (png.pixel (x, y), png.pixel (x, y + 100), 4) != 0;
	EXPECT_GT (differing, 1000u);

	// The zoom menu lies on the frames' lower rows (container 114..174 x 254..274,
	// the switch at 103, 170): nothing of the switch may be drawn there.
	for (png_uint_32 frame = 0; frame < 2; ++frame)
		for (png_uint_32 y = 254 - 170; y < 100; ++y)
			for (png_uint_32 x = 114 - 103; x < 174 - 103; ++x)
				ASSERT_EQ (png.pixel (x, frame * 100 + y)[3], 0) << x << "," << y;
}

TEST (EditorBitmaps, FaceplateIsOpaqueAndDarkUnderTheZoomMenu)
{
	DecodedPng png = decodePng (committed ("TMSL_background.png"));
	ASSERT_TRUE (png.ok);
	ASSERT_FALSE (png.rgba.empty ());
	// Every faceplate pixel must be fully opaque.
	for (png_uint_32 i = 0; i < png.width * png.height; ++i)
		ASSERT_EQ (png.rgba[i * 4 + 3], 255) << "pixel " << i;
	// The white menu text needs a dark, plain field: faceplate pixel = container point + 1.
	for (png_uint_32 y = 255; y < 275; ++y)
		for (png_uint_32 x = 115; x < 175; ++x)
			ASSERT_LT (luminance (png.pixel (x, y)), 40.0) << x << "," << y;
}

// Each art file is redrawn from the committed layout into the build folder, written as PNG,
// decoded, and compared with the committed file pixel by pixel.
TEST (EditorBitmaps, GeneratorDrawsTheCommittedPixels)
{
	const editor::ViewSpec layout = committedLayout ();
	const std::filesystem::path folder = std::filesystem::path (TAMSIREL_TEST_OUTPUT_DIR) / "regenerated-bitmaps";
	std::filesystem::create_directories (folder);
	art::Fonts fonts (TAMSIREL_ART_FONT_DIR);
	const auto names = art::artFileNames (layout);
	// Ten names are expected, one for each row of kBitmaps.
	EXPECT_EQ (names.size (), 10u);
	for (const std::string& name : names)
	{
		SCOPED_TRACE (name);
		cairo_surface_t* image = art::drawArt (layout, name, fonts);
		ASSERT_NE (image, nullptr);
		const std::string path = (folder / name).string ();
		ASSERT_TRUE (art::writeRgbaPng (image, path));
		// The surface is released once written, and only the written file is compared.
		cairo_surface_destroy (image);

		DecodedPng drawn = decodePng (path);
		DecodedPng kept = decodePng (committed (name));
		ASSERT_TRUE (drawn.ok && kept.ok);
		ASSERT_EQ (drawn.width, kept.width);
		ASSERT_EQ (drawn.height, kept.height);
		std::size_t differing = 0;
		// The sizes were already asserted equal, so the committed buffer's length bounds both
		// buffers.
		for (std::size_t i = 0; i < kept.rgba.size (); i += 4)
			differing += std::memcmp (&drawn.rgba[i], &kept.rgba[i], 4) != 0;
		EXPECT_EQ (differing, 0u) << "pixels differ: run the regenerate-bitmaps target and commit";
	}
}

} // namespace
