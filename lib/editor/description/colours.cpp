/*
 * Holds the ten colours a description may name with the "~ " prefix and finds one by exact,
 * case-sensitive name, so extra blanks or other casing match none.
 */
#include "editor/description/colours.h"

namespace mirvant::editor {

const PredefinedColour kPredefinedColours[10] = {
	{"~ TransparentCColor", {255, 255, 255, 0}},
	{"~ BlackCColor", {0, 0, 0, 255}},
	{"~ WhiteCColor", {255, 255, 255, 255}},
	{"~ GreyCColor", {127, 127, 127, 255}},
	{"~ RedCColor", {255, 0, 0, 255}},
	{"~ GreenCColor", {0, 255, 0, 255}},
	{"~ BlueCColor", {0, 0, 255, 255}},
	{"~ YellowCColor", {255, 255, 0, 255}},
	{"~ CyanCColor", {0, 255, 255, 255}},
	{"~ MagentaCColor", {255, 0, 255, 255}},
};

std::optional<Colour> predefinedColour (std::string_view name)
{
	for (const auto& entry : kPredefinedColours)
		if (entry.name == name)
			return entry.colour;
	return std::nullopt;
}

} // namespace mirvant::editor
