// The views the editor builds from the committed description, and what
// becomes of broken descriptions: a clean failure or a skipped view.
#include "editor/description/layout.h"
#include "editor/description/reader.h"
#include "editor_test_files.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace mirvant::editor;
using mirvant::editor::test::committedDescription;

namespace {

// The editor's parameters are the IDs 0 to 9; every declared bitmap exists.
LayoutContext tamsirelContext ()
{
	return {[] (std::int32_t id) { return id >= 0 && id <= 9; }, [] (const std::string&) { return true; }};
}

// A failed read and a failed layout both give nullopt, so tests that use this helper can't tell
// the two apart. The tests about read failures call readDescription directly. The layout is built
// from the template named "view".
std::optional<ViewSpec> layoutOf (const std::string& text, const LayoutContext& context = tamsirelContext ())
{
	ReadResult read = readDescription (text.data (), text.size ());
	if (!read.description)
		return std::nullopt;
	return buildLayout (*read.description, "view", context);
}

TEST (EditorLayout, CommittedDescriptionGivesElevenViews)
{
	auto layout = layoutOf (committedDescription ());
	ASSERT_TRUE (layout);
	// The root must be a container of 1200 by 300 whose background, "~ BlackCColor" in the file,
	// comes out as opaque black.
	EXPECT_EQ (layout->viewClass, ViewClass::Container);
	EXPECT_EQ (layout->frame.width, 1200.0);
	EXPECT_EQ (layout->frame.height, 300.0);
	ASSERT_TRUE (layout->backgroundColour);
	EXPECT_EQ (*layout->backgroundColour, (Colour {0, 0, 0, 255}));
	EXPECT_EQ (layout->backgroundDrawStyle, DrawStyle::FilledAndStroked);

	struct Row
	{
		ViewClass viewClass;
		int parameterId;
		const char* bitmap;
		Rect frame;
	};
	// Tag names resolve to parameter IDs through control-tags, so "Sub" becomes 9 and "Zoom"
	// becomes 1. The background has no control and ID -1. Bitmap names become their ".png" paths;
	// the menu has no bitmap, so its path is empty.
	const Row rows[] = {
		{ViewClass::BitmapView, -1, "TMSL_background.png", {-1, -1, 1202, 302}},
		{ViewClass::AnimKnob, 9, "TMSL_knob_black.png", {102, 50, 100, 100}},
		{ViewClass::AnimKnob, 8, "TMSL_knob_blue.png", {236, 149, 100, 100}},
		{ViewClass::AnimKnob, 7, "TMSL_knob_green.png", {369, 50, 100, 100}},
		{ViewClass::AnimKnob, 6, "TMSL_knob_magenta.png", {503, 149, 100, 100}},
		{ViewClass::AnimKnob, 5, "TMSL_knob_orange.png", {636, 50, 100, 100}},
		{ViewClass::AnimKnob, 4, "TMSL_knob_yellow.png", {769, 149, 100, 100}},
		{ViewClass::AnimKnob, 3, "TMSL_knob_ysel.png", {911, 50, 100, 100}},
		{ViewClass::AnimKnob, 2, "TMSL_knob_white.png", {1036, 172, 70, 70}},
		{ViewClass::OnOffButton, 0, "TMSL_bypass.png", {103, 170, 100, 100}},
		{ViewClass::OptionMenu, 1, "", {114, 254, 60, 20}},
	};
	ASSERT_EQ (layout->children.size (), 11u);
	for (std::size_t i = 0; i < 11; ++i)
	{
		SCOPED_TRACE (i + 1);
		const ViewSpec& view = layout->children[i];
		EXPECT_EQ (view.viewClass, rows[i].viewClass);
		EXPECT_EQ (view.control.parameterId, rows[i].parameterId);
		EXPECT_EQ (view.bitmapPath, rows[i].bitmap);
		// Frames are compared field by field. The background, at -1, -1 with a size of 1202 by
		// 302, overhangs the 1200 by 300 root by one pixel on each side.
		EXPECT_EQ (view.frame.x, rows[i].frame.x);
		EXPECT_EQ (view.frame.y, rows[i].frame.y);
		EXPECT_EQ (view.frame.width, rows[i].frame.width);
		EXPECT_EQ (view.frame.height, rows[i].frame.height);
	}
}

TEST (EditorLayout, ControlRangesAndKnobStrips)
{
	auto layout = layoutOf (committedDescription ());
	ASSERT_TRUE (layout);
	// parameter ID -> max, default, frames, frame height
	const std::map<int, std::array<double, 4>> knobs = {
		{9, {20, 10, 105, 100}}, {8, {20, 10, 105, 100}}, {7, {20, 10, 105, 100}}, {6, {20, 10, 105, 100}},
		{5, {20, 10, 105, 100}}, {4, {20, 0, 105, 100}},  {3, {6, 0, 35, 100}},    {2, {20, 20, 105, 70}}};
	for (const ViewSpec& view : layout->children)
	{
		if (view.viewClass != ViewClass::AnimKnob)
			continue;
		SCOPED_TRACE (view.control.parameterId);
		// at throws for a knob whose ID is not in the map, so an unexpected knob fails the test.
		const auto& expected = knobs.at (view.control.parameterId);
		EXPECT_EQ (view.control.minValue, 0.0);
		EXPECT_EQ (view.control.maxValue, expected[0]);
		EXPECT_EQ (view.control.defaultValue, expected[1]);
		// subPixmaps is compared against a double from the map; 105 and 35 are exact in a double.
		EXPECT_EQ (view.knob.subPixmaps, expected[2]);
		EXPECT_EQ (view.knob.heightOfOneImage, expected[3]);
		EXPECT_EQ (view.knob.zoomFactor, 1.5);
		EXPECT_EQ (view.control.wheelIncValue, 0.1);
		EXPECT_FALSE (view.knob.inverseBitmap);
	}
	// Children 9 and 10 are the bypass switch and the zoom menu, by their order in the
	// description.
	const ViewSpec& button = layout->children[9];
	EXPECT_EQ (button.control.maxValue, 1.0);
	EXPECT_EQ (button.control.defaultValue, 0.0);

	const ViewSpec& menu = layout->children[10];
	EXPECT_EQ (menu.control.maxValue, 6.0);
	EXPECT_EQ (menu.menu.font.family, "Arial");
	EXPECT_EQ (menu.menu.font.size, 20.0);
	EXPECT_TRUE (menu.menu.font.bold);
	// "~ WhiteCColor" in the file must come out as opaque white.
	EXPECT_EQ (menu.menu.fontColour, (Colour {255, 255, 255, 255}));
	EXPECT_EQ (menu.menu.textAlignment, TextAlignment::Center);
	EXPECT_TRUE (menu.menu.noFrame);
	EXPECT_FALSE (menu.menu.markCurrent) << "the description gives the zoom menu no check mark";
	EXPECT_TRUE (menu.transparent);
	EXPECT_TRUE (menu.wantsFocus);
}

TEST (EditorLayout, EveryParameterHasExactlyOneControl)
{
	auto layout = layoutOf (committedDescription ());
	ASSERT_TRUE (layout);
	// A multiset, so a parameter bound to two controls counts 2 and fails the check of exactly
	// one.
	std::multiset<int> ids;
	for (const ViewSpec& view : layout->children)
		if (view.viewClass != ViewClass::BitmapView)
			ids.insert (view.control.parameterId);
	for (int id = 0; id <= 9; ++id)
		EXPECT_EQ (ids.count (id), 1u) << "parameter " << id;
	// Requiring ten in total also refuses any control whose ID lies outside 0 to 9.
	EXPECT_EQ (ids.size (), 10u);
}

// A description small enough to break in one place per case.
std::string smallDescription (const std::string& bitmaps, const std::string& tags, const std::string& children)
{
	// Builds a one-template description whose root is a 1200 by 300 CViewContainer. The three
	// arguments are pasted raw inside the bitmaps, control-tags and children objects, so each must
	// be zero or more comma-separated members without braces.
	return R"({"vstgui-ui-description": {"version": "1", "bitmaps": {)" + bitmaps + R"(}, "control-tags": {)" + tags +
	       R"(}, "templates": {"view": {"attributes": {"class": "CViewContainer", "size": "1200, 300"}, "children": {)" +
	       children + "}}}}}";
}

const std::string kKnobBitmap = R"("knob": {"path": "knob.png"})";
const std::string kKnobTag = R"("Sub": "9")";
// The knob sets no height-of-one-image, max-value or sub-pixmaps, and kKnobTag maps its tag Sub to
// parameter 9.
const std::string kKnob = R"("CAnimKnob": {"attributes": {"class": "CAnimKnob", "control-tag": "Sub", "bitmap": "knob", "origin": "1, 2", "size": "100, 100"}})";

TEST (EditorLayout, SmallDescriptionKeepsItsKnob)
{
	auto layout = layoutOf (smallDescription (kKnobBitmap, kKnobTag, kKnob));
	ASSERT_TRUE (layout);
	ASSERT_EQ (layout->children.size (), 1u);
	EXPECT_EQ (layout->children[0].control.parameterId, 9);
	EXPECT_EQ (layout->children[0].knob.heightOfOneImage, 100.0); // the view height when absent
}

TEST (EditorLayout, BrokenDescriptionsFailCleanly)
{
	const std::string good = smallDescription (kKnobBitmap, kKnobTag, kKnob);
	// Each case must fail to read and give a non-empty error. In "children is a string", 14 is the
	// length of "children": {} including its quotes, so the empty children object is swapped for a
	// string. "NUL inside" passes the length 30 so that the literal's embedded NUL stays in the
	// text.
	const struct
	{
		const char* what;
		std::string text;
	} cases[] = {
		{"empty", ""},
		{"blank", "  \r\n"},
		{"truncated", good.substr (0, good.size () / 2)},
		{"one byte short", good.substr (0, good.size () - 1)},
		{"trailing garbage", good + "x"},
		{"not an object", "[1, 2, 3]"},
		{"no description member", R"({"vstgui": {}})"},
		{"description is a string", R"({"vstgui-ui-description": "x"})"},
		{"bitmaps is an array", R"({"vstgui-ui-description": {"bitmaps": [], "templates": {"view": {}}}})"},
		{"bitmap path is a number", smallDescription (R"("knob": {"path": 5})", kKnobTag, kKnob)},
		{"tag value is a number", smallDescription (kKnobBitmap, R"("Sub": 9)", kKnob)},
		{"attribute is a number",
		 smallDescription (kKnobBitmap, kKnobTag, R"("CView": {"attributes": {"opacity": 1}})")},
		{"children is a string", smallDescription (kKnobBitmap, kKnobTag, "").replace (
		                             smallDescription (kKnobBitmap, kKnobTag, "").find ("\"children\": {}"),
		                             14, "\"children\": \"x\"")},
		{"no templates", R"({"vstgui-ui-description": {"version": "1"}})"},
		{"invalid UTF-8", std::string (R"({"vstgui-ui-description": {"version": ")") + "\xC3\x28" + "\"}}"},
		{"NUL inside", std::string ("{\"vstgui-ui-description\"\0: {}}", 30)},
	};
	for (const auto& broken : cases)
	{
		SCOPED_TRACE (broken.what);
		ReadResult result = readDescription (broken.text.data (), broken.text.size ());
		EXPECT_FALSE (result.description.has_value ());
		EXPECT_FALSE (result.error.empty ());
	}
	// A null pointer with zero length must also fail to read.
	EXPECT_FALSE (readDescription (nullptr, 0).description.has_value ());
}

TEST (EditorLayout, DeepNestingIsRefusedWithoutRecursion)
{
	// Two hundred thousand opening brackets, never closed, must be refused.
	std::string deepJson (200000, '[');
	EXPECT_FALSE (readDescription (deepJson.data (), deepJson.size ()).description);

	std::string view = R"({"attributes": {"class": "CViewContainer"}})";
	// Wrapping 40 times around the innermost view gives 41 nested containers under the template.
	// This must be refused, with an error that mentions "deep".
	for (int depth = 0; depth < 40; ++depth)
		view = R"({"attributes": {"class": "CViewContainer"}, "children": {"CViewContainer": )" + view + "}}";
	const std::string text = R"({"vstgui-ui-description": {"templates": {"view": )" + view + "}}}";
	ReadResult result = readDescription (text.data (), text.size ());
	EXPECT_FALSE (result.description);
	EXPECT_NE (result.error.find ("deep"), std::string::npos) << result.error;
}

TEST (EditorLayout, ViewsTheEditorCannotShowAreSkipped)
{
	const struct
	{
		const char* what;
		std::string bitmaps, tags, child;
	} cases[] = {
		{"unknown class", kKnobBitmap, kKnobTag, R"("CFancyKnob": {"attributes": {"class": "CFancyKnob"}})"},
		{"unknown class attribute", kKnobBitmap, kKnobTag,
		 R"("CAnimKnob": {"attributes": {"class": "CSlider", "control-tag": "Sub", "bitmap": "knob"}})"},
		{"tag with no control-tags entry", kKnobBitmap, kKnobTag,
		 R"("CAnimKnob": {"attributes": {"class": "CAnimKnob", "control-tag": "Bass", "bitmap": "knob"}})"},
		{"tag that names no parameter", kKnobBitmap, R"("Sub": "10")", kKnob},
		{"negative tag", kKnobBitmap, R"("Sub": "-1")", kKnob},
		{"tag that is no number", kKnobBitmap, R"("Sub": "nine")", kKnob},
		{"control without tag", kKnobBitmap, kKnobTag,
		 R"("CAnimKnob": {"attributes": {"class": "CAnimKnob", "bitmap": "knob"}})"},
		{"bitmap not declared", R"("other": {"path": "knob.png"})", kKnobTag, kKnob},
		{"bitmap file missing", R"("knob": {"path": "missing.png"})", kKnobTag, kKnob},
		{"bitmap without path", R"("knob": {})", kKnobTag, kKnob},
		{"knob without bitmap", kKnobBitmap, kKnobTag,
		 R"("CAnimKnob": {"attributes": {"class": "CAnimKnob", "control-tag": "Sub"}})"},
		{"unreadable origin", kKnobBitmap, kKnobTag,
		 R"("CAnimKnob": {"attributes": {"class": "CAnimKnob", "control-tag": "Sub", "bitmap": "knob", "origin": "1"}})"},
		{"huge origin", kKnobBitmap, kKnobTag,
		 R"("CAnimKnob": {"attributes": {"class": "CAnimKnob", "control-tag": "Sub", "bitmap": "knob", "origin": "1e300, 0"}})"},
		{"huge size", kKnobBitmap, kKnobTag,
		 R"("CAnimKnob": {"attributes": {"class": "CAnimKnob", "control-tag": "Sub", "bitmap": "knob", "size": "100, 1e9"}})"},
		{"negative size", kKnobBitmap, kKnobTag,
		 R"("CAnimKnob": {"attributes": {"class": "CAnimKnob", "control-tag": "Sub", "bitmap": "knob", "size": "-5, 5"}})"},
	};
	LayoutContext context = tamsirelContext ();
	// Only knob.png exists here, so "bitmap file missing" is refused while "bg" still resolves.
	context.bitmapExists = [] (const std::string& path) { return path == "knob.png"; };
	// In "tag that names no parameter", the tag value 10 is refused because the context accepts
	// IDs 0 to 9 only. In "bitmap not declared", the knob names "knob" while only "other" and "bg"
	// are declared.
	for (const auto& broken : cases)
	{
		SCOPED_TRACE (broken.what);
		// Next to the broken view a good one, which must survive.
		auto layout = layoutOf (smallDescription (broken.bitmaps + ", \"bg\": {\"path\": \"knob.png\"}", broken.tags,
		                                          broken.child + R"(, "CView": {"attributes": {"bitmap": "bg"}})"),
		                        context);
		// The broken view is dropped, yet the description still gives a layout holding only the
		// view that uses the "bg" bitmap.
		ASSERT_TRUE (layout);
		ASSERT_EQ (layout->children.size (), 1u);
		EXPECT_EQ (layout->children[0].viewClass, ViewClass::BitmapView);
	}
}

TEST (EditorLayout, MissingTemplateOrUnusableRootGivesNoLayout)
{
	const std::string text = committedDescription ();
	ReadResult read = readDescription (text.data (), text.size ());
	ASSERT_TRUE (read.description);
	// Template names must match exactly: "editor" does not exist, and "View" differs from "view"
	// only in case.
	EXPECT_FALSE (buildLayout (*read.description, "editor", tamsirelContext ()));
	EXPECT_FALSE (buildLayout (*read.description, "View", tamsirelContext ()));

	const std::string knobAsRoot =
	    R"({"vstgui-ui-description": {"templates": {"view": {"attributes": {"class": "CAnimKnob"}}}}})";
	// A template whose root is a CAnimKnob gives no layout either.
	EXPECT_FALSE (layoutOf (knobAsRoot));
}

TEST (EditorLayout, UnreadableAttributesKeepDefaults)
{
	// Each attribute is unreadable in its own way, and the expected values below are what the knob
	// keeps: max-value "lots" leaves 1.0, sub-pixmaps "-3" leaves 0, and transparent "yes" leaves
	// false.
	const std::string child =
	    R"("CAnimKnob": {"attributes": {"class": "CAnimKnob", "control-tag": "Sub", "bitmap": "knob", "max-value": "lots", "sub-pixmaps": "-3", "zoom-factor": "1,5", "transparent": "yes"}})";
	auto layout = layoutOf (smallDescription (kKnobBitmap, kKnobTag, child));
	ASSERT_TRUE (layout);
	ASSERT_EQ (layout->children.size (), 1u);
	const ViewSpec& knob = layout->children[0];
	EXPECT_EQ (knob.control.maxValue, 1.0);
	EXPECT_EQ (knob.knob.subPixmaps, 0);
	EXPECT_EQ (knob.knob.zoomFactor, 1.5);
	EXPECT_FALSE (knob.transparent);
}

} // namespace
