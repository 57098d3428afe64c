// The module's services, started by its first entry and stopped by its last
// exit (vst3extra's module entry calls these): the editor library.
#include "vst3extra/moduleservices.h"

#if TAMSIREL_WITH_EDITOR
#include "editor/editorlibrary.h"
#endif

namespace vst3extra {

bool startModuleServices (void* moduleHandle)
{
#if TAMSIREL_WITH_EDITOR
	return mirvant::editor::startEditorLibrary (moduleHandle);
#else
	(void) moduleHandle;
	return true;
#endif
}

void stopModuleServices ()
{
#if TAMSIREL_WITH_EDITOR
	mirvant::editor::stopEditorLibrary ();
#endif
}

} // namespace vst3extra
