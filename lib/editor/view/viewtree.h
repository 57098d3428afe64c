// Builds the views of a template from its layout.
#pragma once

#include "editor/description/layout.h"
#include "editor/view/view.h"

#include <memory>

namespace mirvant::editor {

// The template's root container at (0, 0) with all its views; child frames
// become frames in points of the editor.
std::unique_ptr<ContainerView> buildViewTree (const ViewSpec& root);

} // namespace mirvant::editor
