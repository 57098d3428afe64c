// The text forms of attribute values.
#include "editor/description/attributes.h"
#include "editor/description/colours.h"
#include "editor/description/layout.h"
#include "editor/description/reader.h"
#include "editor_test_files.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>

using namespace mirvant::editor;

namespace {

TEST (EditorAttributes, Numbers)
{
	// parseNumber accepts surrounding spaces, a leading plus or minus sign and an exponent. It
	// returns an empty result for empty or blank text, a lone or doubled sign, a decimal comma,
	// hex, trailing characters, nan, inf and values beyond double range such as 1e999.
	EXPECT_EQ (parseNumber ("0.1"), 0.1);
	EXPECT_EQ (parseNumber (" -150 "), -150.0);
	EXPECT_EQ (parseNumber ("+1.5"), 1.5);
	EXPECT_EQ (parseNumber ("1e2"), 100.0);
	for (const char* bad : {"", " ", "+", "+-1", "1,5", "0x10", "1.5x", "nan", "inf", "1e999"})
		EXPECT_FALSE (parseNumber (bad)) << bad;
	EXPECT_EQ (parseInteger ("9"), 9);
	EXPECT_EQ (parseInteger ("-1"), -1);
	// parseInteger rejects a fraction even when it is whole, words, inner spaces, and 2147483648,
	// which is one past the largest 32-bit int.
	for (const char* bad : {"", "9.0", "2147483648", "nine", "9 9"})
		EXPECT_FALSE (parseInteger (bad)) << bad;
}

// Hosts may switch the process to a locale that writes decimal commas; the
// description's numbers must read the same. The machine may have no such
// locale installed: then one is compiled into the build folder.
bool useCommaLocale ()
{
	// The installed locale is tried first. Only if it is missing is one built.
	if (std::setlocale (LC_NUMERIC, "de_DE.UTF-8"))
		return true;
	const std::string folder = std::string (TAMSIREL_TEST_OUTPUT_DIR) + "/locales";
	std::filesystem::create_directories (folder);
	// localedef compiles the locale into the build folder, and its output is discarded.
	const std::string command = "localedef -i de_DE -f UTF-8 " + folder + "/de_DE.UTF-8 >/dev/null 2>&1";
	(void)std::system (command.c_str ()); // warnings give a non-zero status with a usable locale
	// LOCPATH makes the C library search that folder for locales. It must be set before the second
	// setlocale for that call to find the new locale.
	setenv ("LOCPATH", folder.c_str (), 1);
	return std::setlocale (LC_NUMERIC, "de_DE.UTF-8") != nullptr;
}

TEST (EditorAttributes, NumbersIgnoreTheProcessLocale)
{
	// The locale name is copied into a std::string because the pointer setlocale returns may be
	// overwritten by the next setlocale call.
	const std::string saved = std::setlocale (LC_NUMERIC, nullptr);
	if (!useCommaLocale ())
		GTEST_SKIP () << "no locale with decimal commas can be made here";
	// This confirms the switch really gave a comma decimal point, so the checks below test
	// something.
	EXPECT_STREQ (std::localeconv ()->decimal_point, ",");
	EXPECT_EQ (parseNumber ("0.1"), 0.1);
	// The comma form stays invalid even under a comma locale.
	EXPECT_FALSE (parseNumber ("0,1"));
	auto point = parsePoint ("1.5, 2.5");
	ASSERT_TRUE (point);
	EXPECT_EQ (point->x, 1.5);

	// The same holds end to end: the committed description is read and laid out under this locale,
	// and child 1's wheel increment and zoom factor must come out exactly 0.1 and 1.5.
	const std::string text = test::committedDescription ();
	auto read = readDescription (text.data (), text.size ());
	ASSERT_TRUE (read.description);
	auto layout = buildLayout (*read.description, "view", {});
	ASSERT_TRUE (layout);
	ASSERT_EQ (layout->children.size (), 11u);
	EXPECT_EQ (layout->children[1].control.wheelIncValue, 0.1);
	EXPECT_EQ (layout->children[1].knob.zoomFactor, 1.5);
	std::setlocale (LC_NUMERIC, saved.c_str ());
}

TEST (EditorAttributes, FlagsAndPoints)
{
	EXPECT_EQ (parseFlag ("true"), true);
	EXPECT_EQ (parseFlag ("false"), false);
	// parseFlag is case-sensitive and takes only the words true and false, never digits.
	EXPECT_FALSE (parseFlag ("True"));
	EXPECT_FALSE (parseFlag ("1"));
	auto point = parsePoint ("1200, 300");
	ASSERT_TRUE (point);
	EXPECT_EQ (point->x, 1200.0);
	EXPECT_EQ (point->y, 300.0);
	// The space after the comma is optional.
	point = parsePoint ("-1,-1");
	ASSERT_TRUE (point);
	EXPECT_EQ (point->x, -1.0);
	// A point needs exactly two numbers, each side of one comma.
	for (const char* bad : {"", "1200", "1200,", ", 300", "a, b", "1, 2, 3"})
		EXPECT_FALSE (parsePoint (bad)) << bad;
}

TEST (EditorAttributes, Colours)
{
	// Named colours need the exact "~ " prefix and capitalisation. Hex takes six or eight digits
	// in either case, with alpha defaulting to 255 when only six are given.
	EXPECT_EQ (parseColour ("~ BlackCColor"), (Colour {0, 0, 0, 255}));
	EXPECT_EQ (parseColour ("~ WhiteCColor"), (Colour {255, 255, 255, 255}));
	EXPECT_EQ (parseColour ("~ RedCColor"), (Colour {255, 0, 0, 255}));
	EXPECT_EQ (parseColour ("~ TransparentCColor")->alpha, 0);
	EXPECT_EQ (parseColour ("#102030"), (Colour {0x10, 0x20, 0x30, 255}));
	EXPECT_EQ (parseColour ("#a0B0c080"), (Colour {0xA0, 0xB0, 0xC0, 0x80}));
	for (const char* bad : {"", "~ blackCColor", "BlackCColor", "#12345", "#1234567", "#gg0000", "102030"})
		EXPECT_FALSE (parseColour (bad)) << bad;
	// Every predefined colour's name carries the "~ " prefix that parseColour requires.
	for (const auto& entry : kPredefinedColours)
		EXPECT_EQ (entry.name.substr (0, 2), "~ ");
}

} // namespace
