// The committed editor description, read by the editor's own reader and
// checked byte by byte: the tables here are the layout the editor must show.
#include "editor/description/reader.h"
#include "editor_test_files.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <functional>
#include <vector>

using namespace mirvant::editor;
using mirvant::editor::test::committedDescription;

namespace {

using Attributes = std::vector<std::pair<std::string, std::string>>;

// Reads the committed file through the editor's reader. EXPECT rather than ASSERT lets a failed
// read print the reader's error and return an empty Description, so each test's later size ASSERTs
// fail instead of reading an absent value.
Description readCommitted ()
{
	const std::string text = committedDescription ();
	ReadResult result = readDescription (text.data (), text.size ());
	EXPECT_TRUE (result.description.has_value ()) << result.error;
	return result.description.value_or (Description {});
}

// Turns attributes into name/value pairs, so a whole list compares with one EXPECT_EQ, in order,
// and prints readably on a mismatch.
Attributes asPairs (const std::vector<Attribute>& attributes)
{
	Attributes pairs;
	for (const auto& attribute : attributes)
		pairs.emplace_back (attribute.name, attribute.value);
	return pairs;
}

std::string attributeOf (const ViewNode& view, const char* name)
{
	const std::string* value = view.attribute (name);
	return value ? *value : std::string ("<none>");
}

TEST (EditorDescription, HasTheTenBitmapsTheFontAndTheTenTags)
{
	Description description = readCommitted ();
	EXPECT_EQ (description.version, "1");

	// Order matters here: bitmap i is checked against the i-th name, and each path is its name
	// plus ".png", so "TMSL_bypass" must have the path "TMSL_bypass.png".
	const char* bitmapNames[] = {"TMSL_background",   "TMSL_knob_black",  "TMSL_knob_ysel",  "TMSL_knob_blue",
	                             "TMSL_knob_green",   "TMSL_knob_magenta", "TMSL_knob_orange", "TMSL_knob_white",
	                             "TMSL_knob_yellow",  "TMSL_bypass"};
	ASSERT_EQ (description.bitmaps.size (), 10u);
	for (std::size_t i = 0; i < 10; ++i)
	{
		EXPECT_EQ (description.bitmaps[i].name, bitmapNames[i]);
		EXPECT_EQ (description.bitmaps[i].path, std::string (bitmapNames[i]) + ".png");
	}

	ASSERT_EQ (description.fonts.size (), 1u);
	EXPECT_EQ (description.fonts[0].name, "Arial");
	EXPECT_EQ (description.fonts[0].fontName, "Arial");
	EXPECT_TRUE (description.fonts[0].bold);
	EXPECT_EQ (description.fonts[0].size, 20.0);
	EXPECT_TRUE (description.colours.empty ());
	EXPECT_TRUE (description.focusDrawing.empty ());

	// The tags are compared as an ordered vector, so they must appear in this order with these
	// values, not merely as the same set.
	const Attributes tags = {{"Bypass", "0"}, {"Zoom", "1"}, {"InputAtten", "2"}, {"YselFreq", "3"}, {"Ysel", "4"},
	                         {"2k5", "5"},    {"650", "6"},  {"160", "7"},        {"40", "8"},       {"Sub", "9"}};
	Attributes read;
	for (const auto& tag : description.controlTags)
		read.emplace_back (tag.name, tag.value);
	EXPECT_EQ (read, tags);
}

TEST (EditorDescription, TemplateViewHasItsAttributesInOrder)
{
	Description description = readCommitted ();
	ASSERT_EQ (description.templates.size (), 1u);
	EXPECT_EQ (description.templates[0].name, "view");
	// The template view's attributes must match this list exactly and in this order; an extra,
	// missing or moved attribute fails the test.
	const Attributes expected = {{"class", "CViewContainer"},
	                             {"origin", "0, 0"},
	                             {"size", "1200, 300"},
	                             {"background-color", "~ BlackCColor"},
	                             {"background-color-draw-style", "filled and stroked"},
	                             {"mouse-enabled", "true"},
	                             {"opacity", "1"},
	                             {"transparent", "false"},
	                             {"wants-focus", "false"}};
	EXPECT_EQ (asPairs (description.templates[0].view.attributes), expected);
}

TEST (EditorDescription, ElevenChildrenInDrawingOrder)
{
	struct Row
	{
		const char* className;
		const char* tag;
		const char* bitmap;
		const char* origin;
		const char* size;
	};
	const Row rows[] = {
		{"CView", "<none>", "TMSL_background", "-1, -1", "1202, 302"},
		{"CAnimKnob", "Sub", "TMSL_knob_black", "102, 50", "100, 100"},
		{"CAnimKnob", "40", "TMSL_knob_blue", "236, 149", "100, 100"},
		{"CAnimKnob", "160", "TMSL_knob_green", "369, 50", "100, 100"},
		{"CAnimKnob", "650", "TMSL_knob_magenta", "503, 149", "100, 100"},
		{"CAnimKnob", "2k5", "TMSL_knob_orange", "636, 50", "100, 100"},
		{"CAnimKnob", "Ysel", "TMSL_knob_yellow", "769, 149", "100, 100"},
		{"CAnimKnob", "YselFreq", "TMSL_knob_ysel", "911, 50", "100, 100"},
		{"CAnimKnob", "InputAtten", "TMSL_knob_white", "1036, 172", "70, 70"},
		{"COnOffButton", "Bypass", "TMSL_bypass", "103, 170", "100, 100"},
		{"COptionMenu", "Zoom", "<none>", "114, 254", "60, 20"},
	};
	Description description = readCommitted ();
	ASSERT_EQ (description.templates.size (), 1u);
	const auto& children = description.templates[0].view.children;
	ASSERT_EQ (children.size (), 11u);
	for (std::size_t i = 0; i < 11; ++i)
	{
		// Failures are numbered from 1, matching the child's position in the description.
		SCOPED_TRACE (i + 1);
		// Each node's name must equal its class attribute.
		EXPECT_EQ (children[i].name, rows[i].className);
		EXPECT_EQ (attributeOf (children[i], "class"), rows[i].className);
		EXPECT_EQ (attributeOf (children[i], "control-tag"), rows[i].tag);
		EXPECT_EQ (attributeOf (children[i], "bitmap"), rows[i].bitmap);
		EXPECT_EQ (attributeOf (children[i], "origin"), rows[i].origin);
		EXPECT_EQ (attributeOf (children[i], "size"), rows[i].size);
		EXPECT_EQ (attributeOf (children[i], "mouse-enabled"), "true");
		EXPECT_EQ (attributeOf (children[i], "opacity"), "1");
		EXPECT_TRUE (children[i].children.empty ());
	}
	EXPECT_EQ (attributeOf (children[0], "transparent"), "false");
	EXPECT_EQ (attributeOf (children[0], "wants-focus"), "false");
	// The background has exactly eight attributes: class, bitmap, origin and size from its row,
	// the mouse-enabled and opacity that every child has, and the transparent and wants-focus
	// checked just above.
	EXPECT_EQ (children[0].attributes.size (), 8u);
}

TEST (EditorDescription, KnobAttributes)
{
	struct Row
	{
		const char* frameHeight;
		const char* frames;
		const char* maxValue;
		const char* defaultValue;
		const char* angleStart;
		const char* angleRange;
	};
	// Row k belongs to child k + 1. For example, the seventh row (35 frames, max 6, angles -90 and
	// 90) is the YselFreq knob.
	const Row rows[] = {
		{"100", "105", "20", "10", "-150", "150"}, {"100", "105", "20", "10", "-150", "150"},
		{"100", "105", "20", "10", "-150", "150"}, {"100", "105", "20", "10", "-150", "150"},
		{"100", "105", "20", "10", "-150", "150"}, {"100", "105", "20", "0", "-150", "150"},
		{"100", "35", "6", "0", "-90", "90"},      {"70", "105", "20", "20", "-150", "150"},
	};
	const Attributes shared = {{"inverse-bitmap", "false"}, {"min-value", "0"},       {"transparent", "false"},
	                           {"value-inset", "0"},        {"wants-focus", "false"}, {"wheel-inc-value", "0.1"},
	                           {"zoom-factor", "1.5"}};
	Description description = readCommitted ();
	const auto& children = description.templates.at (0).view.children;
	ASSERT_EQ (children.size (), 11u);
	for (std::size_t k = 0; k < 8; ++k)
	{
		// Child 0 is the background, so knob k sits at index k + 1 and the eight knobs fill
		// indices 1 to 8.
		const ViewNode& knob = children[k + 1];
		// Each failure names its knob by the knob's control tag.
		SCOPED_TRACE (attributeOf (knob, "control-tag"));
		EXPECT_EQ (attributeOf (knob, "height-of-one-image"), rows[k].frameHeight);
		EXPECT_EQ (attributeOf (knob, "sub-pixmaps"), rows[k].frames);
		EXPECT_EQ (attributeOf (knob, "max-value"), rows[k].maxValue);
		EXPECT_EQ (attributeOf (knob, "default-value"), rows[k].defaultValue);
		EXPECT_EQ (attributeOf (knob, "angle-start"), rows[k].angleStart);
		EXPECT_EQ (attributeOf (knob, "angle-range"), rows[k].angleRange);
		for (const auto& [name, value] : shared)
			EXPECT_EQ (attributeOf (knob, name.c_str ()), value) << name;
		// 5 + 2 + 7 + 6 = 20 attributes: class, control-tag, bitmap, origin and size;
		// mouse-enabled and opacity; the seven shared ones; and the six from the row. Any further
		// attribute makes the count fail.
		EXPECT_EQ (knob.attributes.size (), 5u + 2u + shared.size () + 6u);
	}
}

TEST (EditorDescription, BypassSwitchAndZoomMenuAttributes)
{
	Description description = readCommitted ();
	const auto& children = description.templates.at (0).view.children;
	ASSERT_EQ (children.size (), 11u);

	const Attributes button = {{"class", "COnOffButton"}, {"control-tag", "Bypass"}, {"bitmap", "TMSL_bypass"},
	                           {"origin", "103, 170"},    {"size", "100, 100"},      {"mouse-enabled", "true"},
	                           {"opacity", "1"},          {"min-value", "0"},        {"max-value", "1"},
	                           {"default-value", "0"},    {"transparent", "false"},  {"wants-focus", "false"},
	                           {"wheel-inc-value", "0.1"}};
	// The bypass switch is child 9, and its full list of 13 attributes is compared in order.
	EXPECT_EQ (asPairs (children[9].attributes), button);

	const Attributes menu = {
		{"class", "COptionMenu"},         {"control-tag", "Zoom"},         {"origin", "114, 254"},
		{"size", "60, 20"},               {"mouse-enabled", "true"},       {"opacity", "1"},
		{"font", "Arial"},                {"font-antialias", "true"},      {"font-color", "~ WhiteCColor"},
		{"back-color", "~ BlackCColor"},  {"frame-color", "~ BlackCColor"}, {"frame-width", "1"},
		{"shadow-color", "~ RedCColor"},  {"text-alignment", "center"},    {"text-inset", "0, 0"},
		{"text-rotation", "0"},           {"text-shadow-offset", "1, 1"},  {"round-rect-radius", "6"},
		{"style-no-frame", "true"},       {"style-round-rect", "false"},   {"style-3D-in", "false"},
		{"style-3D-out", "false"},        {"style-no-draw", "false"},      {"style-no-text", "false"},
		{"style-shadow-text", "false"},   {"transparent", "true"},         {"background-offset", "0, 0"},
		{"menu-check-style", "false"},    {"menu-popup-style", "false"},   {"min-value", "0"},
		{"max-value", "6"},               {"default-value", "0"},          {"value-precision", "2"},
		{"wheel-inc-value", "0.1"},       {"wants-focus", "true"}};
	// The zoom menu is the last child, and its 35 attributes are compared in order. Unlike the
	// other children, it has transparent and wants-focus set to "true".
	EXPECT_EQ (asPairs (children[10].attributes), menu);
}

// The file's own bytes, independent of the reader.
TEST (EditorDescriptionFile, AsciiWithCrLfTabsAndNoByteOrderMark)
{
	const std::string text = committedDescription ();
	// Requiring more than 1000 bytes also keeps the three-byte substr calls below within the
	// string.
	ASSERT_GT (text.size (), 1000u);
	// The first three bytes must not be the UTF-8 byte order mark.
	EXPECT_NE (text.substr (0, 3), "\xEF\xBB\xBF");
	EXPECT_EQ (text.front (), '{');
	// The file must end with its closing brace followed by a single CRLF.
	EXPECT_EQ (text.substr (text.size () - 3), "}\r\n");
	bool lineStart = true;
	for (std::size_t i = 0; i < text.size (); ++i)
	{
		const unsigned char c = static_cast<unsigned char> (text[i]);
		// ASSERT stops at the first bad byte, so one fault is reported once rather than once for
		// every byte after it.
		ASSERT_TRUE (c < 0x80) << "non-ASCII byte at " << i;
		// Of the control bytes, only tab, CR and LF are allowed.
		ASSERT_TRUE (c >= 0x20 || c == '\t' || c == '\r' || c == '\n') << "control byte at " << i;
		if (c == '\r')
		{
			// Every CR must be followed by an LF, and every LF below must follow a CR, so each
			// line break is CRLF.
			ASSERT_TRUE (i + 1 < text.size () && text[i + 1] == '\n') << "lone CR at " << i;
		}
		if (c == '\n')
		{
			ASSERT_TRUE (i > 0 && text[i - 1] == '\r') << "bare LF at " << i;
		}
		ASSERT_FALSE (lineStart && c == ' ') << "space indentation at " << i;
		// lineStart stays true after each LF and through any leading tabs, so a space is refused
		// only when nothing but tabs comes before it on its line. A tab followed by a space fails,
		// but the space after a colon passes.
		lineStart = c == '\n' || (lineStart && c == '\t');
	}
}

TEST (EditorDescriptionFile, TopLevelMembersInOrderAndEveryValueAString)
{
	const std::string text = committedDescription ();
	rapidjson::Document document;
	// The file is parsed with rapidjson directly, so its structure is checked apart from the
	// editor's reader.
	document.Parse (text.data (), text.size ());
	ASSERT_FALSE (document.HasParseError ());
	ASSERT_TRUE (document.IsObject ());
	ASSERT_EQ (document.MemberCount (), 1u);
	// The document's single top-level member must be this one.
	const rapidjson::Value& root = document["vstgui-ui-description"];
	std::vector<std::string> names;
	for (auto member = root.MemberBegin (); member != root.MemberEnd (); ++member)
		names.emplace_back (member->name.GetString ());
	// Member order is checked as it is written in the file.
	EXPECT_EQ (names, (std::vector<std::string> {"version", "bitmaps", "fonts", "colors", "gradients",
	                                             "control-tags", "custom", "templates"}));
	EXPECT_TRUE (root["custom"]["FocusDrawing"].IsObject ());
	EXPECT_EQ (root["custom"]["FocusDrawing"].MemberCount (), 0u);

	// The lambda is held in a std::function so that it can call itself.
	std::function<void (const rapidjson::Value&, const std::string&)> leavesAreStrings =
	    [&] (const rapidjson::Value& value, const std::string& where) {
		    // Every value must be an object or a string; arrays, numbers, booleans and null fail.
		    // A failing ASSERT returns only from the current call, so sibling members are still
		    // checked. The message is the member path, for example
		    // "/vstgui-ui-description/version".
		    ASSERT_TRUE (value.IsObject () || value.IsString ()) << where;
		    if (value.IsObject ())
			    for (auto member = value.MemberBegin (); member != value.MemberEnd (); ++member)
				    leavesAreStrings (member->value, where + "/" + member->name.GetString ());
	    };
	// The walk starts at the document, so the root itself is checked too.
	leavesAreStrings (document, "");
}

} // namespace
