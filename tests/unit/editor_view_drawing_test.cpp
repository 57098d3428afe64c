// What the editor's views draw: which part of which bitmap lands in which
// device-pixel rectangle at each scale, the container's background and the
// menu's text, and what a partial redraw touches.
#include "editor/view/editorframe.h"
#include "editor_test_doubles.h"

#include <gtest/gtest.h>

using namespace mirvant::editor;
using namespace mirvant::editor::test;

namespace {

// Frames the bitmap strips show for each entry index, as the description's
// frame rule gives them.
const int kFramesOf21[21] = {0, 5, 10, 15, 20, 26, 31, 36, 41, 46, 52, 57, 62, 67, 72, 78, 83, 88, 93, 98, 104};
// Both tables give the expected frame for each entry index. For example, entry 10 of 21 is frame
// 52, which with 100-pixel frames is source y 5200.
const int kFramesOf7[7] = {0, 5, 11, 17, 22, 28, 34};

// Gives a knob's square in points, as the tests expect it drawn.
struct KnobPlace
{
	ParameterId id;
	const char* bitmap;
	double x, y, size;
};

// The knobs are listed in the description's drawing order. The white knob for id 2 is 70 points
// square, and the others are 100.
const KnobPlace kKnobs[] = {
	{9, "TMSL_knob_black.png", 102, 50, 100},    {8, "TMSL_knob_blue.png", 236, 149, 100},
	{7, "TMSL_knob_green.png", 369, 50, 100},    {6, "TMSL_knob_magenta.png", 503, 149, 100},
	{5, "TMSL_knob_orange.png", 636, 50, 100},   {4, "TMSL_knob_yellow.png", 769, 149, 100},
	{3, "TMSL_knob_ysel.png", 911, 50, 100},     {2, "TMSL_knob_white.png", 1036, 172, 70},
};

// Independent of the code under test: each edge rounded on its own, halves up.
int px (double points, double scale)
{
	// floor(v + 0.5) rounds halves up. For example, 251.5 becomes 252.
	return static_cast<int> (std::floor (points * scale + 0.5));
}

PixelRect devicePixels (double x, double y, double w, double h, double scale)
{
	// Rounding the right and bottom edges, then subtracting, keeps neighbouring rects seamless.
	// For example, x 503 and width 100 at scale 0.5 give 252 and 302, so a width of 50.
	return {px (x, scale), px (y, scale), px (x + w, scale) - px (x, scale), px (y + h, scale) - px (y, scale)};
}

class DrawnEditor : public ::testing::Test
{
protected:
	void SetUp () override
	{
		// Every test starts from the committed description with every bitmap present.
		layout = committedLayout ();
		ASSERT_TRUE (layout);
	}

	RecordingPainter paintAll (EditorFrame& frame)
	{
		RecordingPainter painter;
		// Paints the frame's whole device-pixel area.
		frame.onPaint (painter, {0, 0, frame.pixelWidth (), frame.pixelHeight ()});
		return painter;
	}

	std::optional<ViewSpec> layout;
	TableParameters parameters;
};

TEST_F (DrawnEditor, EveryBitmapLandsAtItsScaledPlaceAtEveryScale)
{
	struct Scale
	{
		double zoom, content;
	};
	// Each case pairs a zoom with a content scale, and drawing uses their product. Both 2×1 and
	// 1×2 give 2, and 0.75×2 gives 1.5.
	for (const Scale scale : {Scale {0.5, 1.0}, Scale {1.0, 1.0}, Scale {2.0, 1.0}, Scale {1.0, 2.0}, Scale {0.75, 2.0},
	                          Scale {1.25, 1.0}})
	{
		const double s = scale.zoom * scale.content;
		SCOPED_TRACE (s);
		EditorFrame frame (&*layout, parameters);
		frame.setScale (scale.zoom, scale.content);
		// The template is 1200 by 300 points. At scale 1.5, for example, that is 1800 by 450
		// pixels.
		EXPECT_EQ (frame.pixelWidth (), px (1200, s));
		EXPECT_EQ (frame.pixelHeight (), px (300, s));
		const RecordingPainter painter = paintAll (frame);

		const auto* background = painter.bitmapOf ("TMSL_background.png");
		ASSERT_TRUE (background);
		// The background's full 1202 by 302 source is placed at -1, -1 in points, so it overhangs
		// the frame by one point on every side.
		EXPECT_EQ (background->source, (PixelRect {0, 0, 1202, 302}));
		EXPECT_EQ (background->destination, devicePixels (-1, -1, 1202, 302, s));

		for (const KnobPlace& knob : kKnobs)
		{
			SCOPED_TRACE (knob.bitmap);
			const auto* drawn = painter.bitmapOf (knob.bitmap);
			ASSERT_TRUE (drawn);
			EXPECT_EQ (drawn->destination, devicePixels (knob.x, knob.y, knob.size, knob.size, s));
			EXPECT_EQ (drawn->opacity, 1.0);
		}
		const auto* bypass = painter.bitmapOf ("TMSL_bypass.png");
		ASSERT_TRUE (bypass);
		EXPECT_EQ (bypass->destination, devicePixels (103, 170, 100, 100, s));
		// The ten bitmaps are the background, eight knobs and the bypass switch.
		EXPECT_EQ (painter.bitmaps.size (), 10u);
	}
}

TEST_F (DrawnEditor, KnobsShowTheFrameOfTheirParametersValue)
{
	EditorFrame frame (&*layout, parameters);
	// The defaults: bands at index 10, InputAtten at 20, Ysel and YselFreq at 0.
	RecordingPainter painter = paintAll (frame);
	// Magenta (id 6) at 0.5 is entry 10, frame 52, source y 5200. White (id 2) at 1.0 is entry 20,
	// frame 104. Yellow (id 4) at 0 is frame 0.
	EXPECT_EQ (painter.bitmapOf ("TMSL_knob_magenta.png")->source, (PixelRect {0, 5200, 100, 100}));
	EXPECT_EQ (painter.bitmapOf ("TMSL_knob_white.png")->source, (PixelRect {0, 104 * 70, 70, 70}));
	EXPECT_EQ (painter.bitmapOf ("TMSL_knob_yellow.png")->source, (PixelRect {0, 0, 100, 100}));
	EXPECT_EQ (painter.bitmapOf ("TMSL_bypass.png")->source, (PixelRect {0, 0, 100, 100}));

	for (int index = 0; index <= 20; ++index)
	{
		SCOPED_TRACE (index);
		// Both ids have twenty steps. Their frames are as tall as the knob, so source y is the
		// frame times 100 or 70.
		frame.parameterChanged (6, index / 20.0);
		frame.parameterChanged (2, index / 20.0);
		painter = paintAll (frame);
		EXPECT_EQ (painter.bitmapOf ("TMSL_knob_magenta.png")->source, (PixelRect {0, kFramesOf21[index] * 100, 100, 100}));
		EXPECT_EQ (painter.bitmapOf ("TMSL_knob_white.png")->source, (PixelRect {0, kFramesOf21[index] * 70, 70, 70}));
	}
	for (int index = 0; index <= 6; ++index)
	{
		SCOPED_TRACE (index);
		// Id 3 has six steps, so its seven entries follow kFramesOf7.
		frame.parameterChanged (3, index / 6.0);
		painter = paintAll (frame);
		EXPECT_EQ (painter.bitmapOf ("TMSL_knob_ysel.png")->source, (PixelRect {0, kFramesOf7[index] * 100, 100, 100}));
	}
	// A value between entries shows the entry it selects.
	frame.parameterChanged (6, 0.99);
	// 0.99 shows frame 104, the same frame as entry 20.
	EXPECT_EQ (paintAll (frame).bitmapOf ("TMSL_knob_magenta.png")->source, (PixelRect {0, 10400, 100, 100}));

	frame.parameterChanged (0, 1.0);
	// At 1.0 the switch shows its second 100-pixel frame. 0.7 still shows the first.
	EXPECT_EQ (paintAll (frame).bitmapOf ("TMSL_bypass.png")->source, (PixelRect {0, 100, 100, 100}));
	frame.parameterChanged (0, 0.7);
	EXPECT_EQ (paintAll (frame).bitmapOf ("TMSL_bypass.png")->source, (PixelRect {0, 0, 100, 100}))
	    << "the switch shows on only at its maximum";
}

TEST_F (DrawnEditor, BackgroundIsFilledAndStrokedAndTheMenuDrawsOnlyItsText)
{
	for (double zoom : {0.5, 2.0})
	{
		SCOPED_TRACE (zoom);
		EditorFrame frame (&*layout, parameters);
		frame.setScale (zoom, 1.0);
		// Both the table and the frame are set, so both agree on entry 4, whose text is "150%".
		parameters.table[1].value = 4.0 / 6.0;
		frame.parameterChanged (1, 4.0 / 6.0);
		const RecordingPainter painter = paintAll (frame);
		const PixelRect whole {0, 0, px (1200, zoom), px (300, zoom)};
		// The background gives one fill and one stroke, both over the whole frame.
		ASSERT_EQ (painter.fills.size (), 2u) << "the menu is transparent and has no frame";
		EXPECT_EQ (painter.fills[0].rect, whole);
		EXPECT_EQ (painter.fills[0].colour, (Colour {0, 0, 0, 255}));
		EXPECT_EQ (painter.fills[0].lineWidth, 0.0);
		EXPECT_EQ (painter.fills[1].rect, whole);
		// The stroke is one point wide, scaled with the zoom.
		EXPECT_EQ (painter.fills[1].lineWidth, zoom);

		ASSERT_EQ (painter.texts.size (), 1u);
		const auto& text = painter.texts[0];
		EXPECT_EQ (text.text, "150%");
		EXPECT_EQ (text.box, devicePixels (114, 254, 60, 20, zoom));
		// The font is 20 points, scaled with the zoom.
		EXPECT_EQ (text.pixelSize, 20.0 * zoom);
		EXPECT_TRUE (text.font.bold);
		EXPECT_EQ (text.font.family, "Arial");
		EXPECT_EQ (text.colour, (Colour {255, 255, 255, 255}));
		EXPECT_EQ (text.alignment, TextAlignment::Center);
	}
}

TEST_F (DrawnEditor, DrawingOrderFollowsTheDescription)
{
	EditorFrame frame (&*layout, parameters);
	const RecordingPainter painter = paintAll (frame);
	std::vector<std::string> order;
	for (const auto& bitmap : painter.bitmaps)
		order.push_back (bitmap.path);
	// Bitmaps are drawn in the description's order, not parameter order. The white knob for id 2
	// comes after id 3.
	EXPECT_EQ (order, (std::vector<std::string> {"TMSL_background.png", "TMSL_knob_black.png", "TMSL_knob_blue.png",
	                                             "TMSL_knob_green.png", "TMSL_knob_magenta.png", "TMSL_knob_orange.png",
	                                             "TMSL_knob_yellow.png", "TMSL_knob_ysel.png", "TMSL_knob_white.png",
	                                             "TMSL_bypass.png"}));
}

TEST_F (DrawnEditor, APartialRedrawDrawsOnlyWhatMeetsIt)
{
	EditorFrame frame (&*layout, parameters);
	frame.setScale (2.0, 1.0);
	// At scale 2 this is {1006, 298, 200, 200}.
	const PixelRect knob650 = devicePixels (503, 149, 100, 100, 2.0);
	RecordingPainter painter;
	frame.onPaint (painter, knob650);
	// Only the background and the magenta knob meet that rect, and each is drawn clipped to it.
	ASSERT_EQ (painter.bitmaps.size (), 2u);
	EXPECT_EQ (painter.bitmaps[0].path, "TMSL_background.png");
	EXPECT_EQ (painter.bitmaps[1].path, "TMSL_knob_magenta.png");
	for (const auto& bitmap : painter.bitmaps)
		EXPECT_EQ (bitmap.clip, knob650);
	// The menu's text lies elsewhere, so it is not drawn.
	EXPECT_TRUE (painter.texts.empty ());

	RecordingPainter outside;
	frame.onPaint (outside, {5000, 5000, 10, 10});
	EXPECT_TRUE (outside.bitmaps.empty () && outside.fills.empty ()) << "nothing of the editor lies there";
}

TEST_F (DrawnEditor, WithoutALayoutTheEditorIsEmptyAndOfTheTemplateSize)
{
	// With no layout, the template size still holds: at 0.5 it is 600 by 150 pixels, covered by a
	// single fill.
	EditorFrame frame (nullptr, parameters);
	frame.setScale (0.5, 1.0);
	EXPECT_EQ (frame.pixelWidth (), 600);
	EXPECT_EQ (frame.pixelHeight (), 150);
	RecordingPainter painter = paintAll (frame);
	EXPECT_TRUE (painter.bitmaps.empty ());
	ASSERT_EQ (painter.fills.size (), 1u);
	EXPECT_EQ (painter.fills[0].rect, (PixelRect {0, 0, 600, 150}));
	// There are no controls, so neither the mouse nor a parameter change leads to an edit.
	EXPECT_EQ (frame.controlAt (300, 100), nullptr);
	frame.onMouseDown ({300, 100, MouseButton::Left, 0});
	frame.parameterChanged (6, 1.0);
	EXPECT_TRUE (parameters.edits.empty ());
}

TEST_F (DrawnEditor, AViewWhoseBitmapIsMissingIsLeftOutAndTheRestDraws)
{
	// Leaving out the green knob (id 7) drops one bitmap and one bound parameter. The ten bound
	// ids (eight knobs, the switch and the menu) become nine.
	layout = committedLayout ([] (const std::string& path) { return path != "TMSL_knob_green.png"; });
	ASSERT_TRUE (layout);
	EditorFrame frame (&*layout, parameters);
	const RecordingPainter painter = paintAll (frame);
	EXPECT_EQ (painter.bitmaps.size (), 9u);
	EXPECT_FALSE (painter.bitmapOf ("TMSL_knob_green.png"));
	EXPECT_TRUE (painter.bitmapOf ("TMSL_knob_magenta.png"));
	EXPECT_EQ (frame.boundParameters ().size (), 9u);
}

TEST_F (DrawnEditor, AControlWithoutItsParameterShowsTheDescriptionsDefaultAndTakesNoInput)
{
	// With id 6 gone, the knob cannot read a value and shows frame 52.
	parameters.table.erase (6);
	EditorFrame frame (&*layout, parameters);
	EXPECT_EQ (paintAll (frame).bitmapOf ("TMSL_knob_magenta.png")->source, (PixelRect {0, 5200, 100, 100}));
	const auto bound = frame.boundParameters ();
	EXPECT_EQ (std::count (bound.begin (), bound.end (), 6), 0);

	// These points lie inside the magenta knob's square (503 to 603, 149 to 249) at scale 1.
	frame.onMouseDown ({550, 200, MouseButton::Left, 0});
	frame.onMouseMove ({550, 150, MouseButton::Left, 0});
	frame.onMouseUp ({550, 150, MouseButton::Left, 0});
	frame.onDoubleClick ({550, 200, MouseButton::Left, 0});
	frame.onMouseWheel ({550, 200, MouseButton::None, 0}, 1.0);
	frame.parameterChanged (6, 1.0);
	EXPECT_TRUE (parameters.edits.empty ());
	EXPECT_EQ (paintAll (frame).bitmapOf ("TMSL_knob_magenta.png")->source, (PixelRect {0, 5200, 100, 100}));
}

} // namespace
