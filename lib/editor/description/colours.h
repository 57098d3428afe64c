// The editor library's predefined colours, named "~ <Name>CColor" in a description.
#pragma once

#include "editor/description/attributes.h"

#include <optional>
#include <string_view>

namespace mirvant::editor {

struct PredefinedColour
{
	std::string_view name;
	Colour colour;
};

// The whole table, in one place.
extern const PredefinedColour kPredefinedColours[10];

std::optional<Colour> predefinedColour (std::string_view name);

} // namespace mirvant::editor
