// The editor's views, from its description among the module's resources:
// the one call the editor makes when it is built.
#pragma once

#include "editor/description/layout.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace mirvant::editor {

struct EditorLayoutResult
{
	std::optional<ViewSpec> layout; // empty: show an empty editor
	std::string error;              // why there is no layout
};

// Loads and reads the description, then builds the template. A description
// that is missing, empty, truncated or malformed, or lacks the template,
// gives no layout and says why; views whose parameter does not exist or
// whose bitmap is not among the resources are left out.
EditorLayoutResult loadEditorLayout (const std::string& descriptionName, std::string_view templateName,
                                     const std::function<bool (std::int32_t parameterId)>& parameterExists);

} // namespace mirvant::editor
