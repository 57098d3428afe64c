/*
 * Parses attribute text into numbers, whole numbers, flags, points and colours, giving an empty
 * optional for any text it cannot take whole. Numbers go through std::from_chars, which ignores
 * the locale, after surrounding blanks and one leading '+' are stripped.
 */
#include "editor/description/attributes.h"

#include "editor/description/colours.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace mirvant::editor {

namespace {

std::string_view trimmed (std::string_view text)
{
	const auto blank = [] (char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
	while (!text.empty () && blank (text.front ()))
		text.remove_prefix (1);
	while (!text.empty () && blank (text.back ()))
		text.remove_suffix (1);
	return text;
}

// std::from_chars takes no leading '+'; the texts may carry one.
std::string_view withoutPlus (std::string_view text)
{
	// Only a '+' followed by something other than a sign is dropped, so "+5" becomes "5", while
	// "++5", "+-5" and a lone "+" stay and then fail to parse.
	if (text.size () > 1 && text.front () == '+' && text[1] != '-' && text[1] != '+')
		text.remove_prefix (1);
	return text;
}

std::optional<int> hexDigit (char c)
{
	if (c >= '0' && c <= '9')
		return c - '0';
	if (c >= 'a' && c <= 'f')
		return c - 'a' + 10;
	if (c >= 'A' && c <= 'F')
		return c - 'A' + 10;
	return std::nullopt;
}

std::optional<std::uint8_t> hexByte (std::string_view twoDigits)
{
	auto high = hexDigit (twoDigits[0]);
	auto low = hexDigit (twoDigits[1]);
	if (!high || !low)
		return std::nullopt;
	return static_cast<std::uint8_t> (*high * 16 + *low);
}

} // namespace

std::optional<double> parseNumber (std::string_view text)
{
	text = withoutPlus (trimmed (text));
	double value = 0.0;
	const char* end = text.data () + text.size ();
	auto [stop, error] = std::from_chars (text.data (), end, value, std::chars_format::general);
	// An out-of-range value comes back as an error, trailing text leaves stop short of end, and a
	// parsed "inf" or "nan" fails the finiteness test.
	if (text.empty () || error != std::errc () || stop != end || !std::isfinite (value))
		return std::nullopt;
	return value;
}

std::optional<std::int32_t> parseInteger (std::string_view text)
{
	text = withoutPlus (trimmed (text));
	std::int32_t value = 0;
	const char* end = text.data () + text.size ();
	auto [stop, error] = std::from_chars (text.data (), end, value);
	// A value beyond int32 range comes back as an error, so "3000000000" is refused rather than
	// wrapped.
	if (text.empty () || error != std::errc () || stop != end)
		return std::nullopt;
	return value;
}

std::optional<bool> parseFlag (std::string_view text)
{
	text = trimmed (text);
	if (text == "true")
		return true;
	if (text == "false")
		return false;
	return std::nullopt;
}

std::optional<Point> parsePoint (std::string_view text)
{
	// Only the first comma splits the text, so "1,2,3" leaves "2,3" for y, which fails as a
	// number.
	const auto comma = text.find (',');
	if (comma == std::string_view::npos)
		return std::nullopt;
	auto x = parseNumber (text.substr (0, comma));
	auto y = parseNumber (text.substr (comma + 1));
	if (!x || !y)
		return std::nullopt;
	return Point {*x, *y};
}

std::optional<Colour> parseColour (std::string_view text)
{
	if (auto named = predefinedColour (text))
		return named;
	if ((text.size () != 7 && text.size () != 9) || text.front () != '#')
		return std::nullopt;
	Colour colour;
	std::uint8_t* channels[4] = {&colour.red, &colour.green, &colour.blue, &colour.alpha};
	// For "#RRGGBB" the loop runs for i = 0, 1, 2 (offsets 1, 3, 5), and alpha keeps its 255. With
	// nine characters, a fourth pass at offset 7 sets alpha.
	for (std::size_t i = 0; 1 + 2 * i < text.size (); ++i)
	{
		auto channel = hexByte (text.substr (1 + 2 * i, 2));
		if (!channel)
			return std::nullopt;
		*channels[i] = *channel;
	}
	return colour;
}

} // namespace mirvant::editor
