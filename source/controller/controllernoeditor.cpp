// A build without the editor library: the controller offers no view, and
// hosts show their own parameter panel.
#include "controllereditor.h"

namespace mirvant {

Steinberg::IPlugView* createEditor (Steinberg::Vst::EditController& /*controller*/)
{
	return nullptr;
}

void setEditorZoom (Steinberg::Vst::EditorView& /*view*/, double /*factor*/) {}

} // namespace mirvant
