#include "controllereditor.h"

#include "editor/vst3/vst3editor.h"

#include <new>

namespace mirvant {

Steinberg::IPlugView* createEditor (Steinberg::Vst::EditController& controller)
{
	auto* editor = new (std::nothrow) editor::VST3Editor (&controller, "view", "TMSL_editor.uidesc");
	if (!editor)
		return nullptr;
	// Every new editor opens at 50 %, whatever the Zoom parameter shows; it
	// follows the parameter from its next change on.
	editor->setZoomFactor (0.5);
	return editor;
}

void setEditorZoom (Steinberg::Vst::EditorView& view, double factor)
{
	if (auto* editor = dynamic_cast<editor::VST3Editor*> (&view))
		editor->setZoomFactor (factor);
}

} // namespace mirvant
