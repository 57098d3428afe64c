// Reads the JSON editor description. Repeated member names (one per child
// view, named after its class) are kept in file order.
#pragma once

#include "editor/description/model.h"

#include <cstddef>
#include <optional>
#include <string>

namespace mirvant::editor {

struct ReadResult
{
	std::optional<Description> description; // empty when the text was refused
	std::string error;                       // why it was refused
};

// Never reads outside [data, data + size); any text is accepted as input. A
// text that is not a well-formed description (empty, truncated, not JSON, a
// member of the wrong type, nesting deeper than any editor needs) is refused
// as a whole; unknown members are ignored.
ReadResult readDescription (const char* data, std::size_t size);

} // namespace mirvant::editor
