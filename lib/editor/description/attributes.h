// The text forms of attribute values: numbers, flags ("true"/"false"),
// points ("1200, 300") and colours ("~ BlackCColor", "#RRGGBB[AA]").
// Parsing does not depend on the process locale: hosts may set one that
// writes decimal commas.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace mirvant::editor {

struct Point
{
	double x = 0.0;
	double y = 0.0;
};

struct Colour
{
	std::uint8_t red = 0;
	std::uint8_t green = 0;
	std::uint8_t blue = 0;
	std::uint8_t alpha = 255;

	friend bool operator== (const Colour& a, const Colour& b)
	{
		return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
	}
	friend bool operator!= (const Colour& a, const Colour& b) { return !(a == b); }
};

// A finite decimal number with optional sign and blanks around it.
std::optional<double> parseNumber (std::string_view text);
// A whole number that fits an int32, as the control tags write parameter IDs.
std::optional<std::int32_t> parseInteger (std::string_view text);
std::optional<bool> parseFlag (std::string_view text);
// Two numbers separated by a comma.
std::optional<Point> parsePoint (std::string_view text);
// "#RRGGBB" or "#RRGGBBAA" in hexadecimal, or one of the predefined "~ " names.
std::optional<Colour> parseColour (std::string_view text);

} // namespace mirvant::editor
