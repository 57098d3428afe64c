#include "editor/editorlibrary.h"

#include "editor/platform/platformlifetime.h"

namespace mirvant::editor {

namespace {
// Hosts enter and leave a module on their main thread only.
void* moduleHandle = nullptr;
} // namespace

bool startEditorLibrary (void* handle)
{
	moduleHandle = handle;
	return true;
}

void stopEditorLibrary ()
{
	stopPlatform ();
	moduleHandle = nullptr;
}

void* editorModuleHandle ()
{
	return moduleHandle;
}

} // namespace mirvant::editor
