// Where the controller meets its editor. The controller's own sources see
// only these two functions; their definitions are the one place that knows
// the editor library.
#pragma once

#include "public.sdk/source/vst/vsteditcontroller.h"

namespace mirvant {

// A new editor of the template "view" of "TMSL_editor.uidesc" at zoom 0.5,
// as the host's view (the new reference goes to the caller).
Steinberg::IPlugView* createEditor (Steinberg::Vst::EditController& controller);

// Rescales `view` by `factor` when it is an editor of the editor library;
// any other view is left alone.
void setEditorZoom (Steinberg::Vst::EditorView& view, double factor);

} // namespace mirvant
