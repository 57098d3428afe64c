// The editor library's life in a module: started by the module's first
// entry, stopped by its last exit. On Linux it only keeps the module's
// handle; on Windows it will also hold what the drawing back end shares
// between editors.
#pragma once

namespace mirvant::editor {

// `moduleHandle` is the handle the host loaded the module with. False keeps
// the module from being entered.
bool startEditorLibrary (void* moduleHandle);
void stopEditorLibrary ();

// The handle given to startEditorLibrary, null when the library is stopped.
void* editorModuleHandle ();

} // namespace mirvant::editor
