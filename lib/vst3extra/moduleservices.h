// What the module starts when a host enters it for the first time and stops
// when the host leaves it for the last time (the editor library's services).
// The module that links vst3extra defines them: the library has no way of
// knowing what a module needs started.
#pragma once

namespace vst3extra {

// `moduleHandle` is the handle the host loaded the module with. False keeps
// the module from being entered.
bool startModuleServices (void* moduleHandle);
void stopModuleServices ();

} // namespace vst3extra
