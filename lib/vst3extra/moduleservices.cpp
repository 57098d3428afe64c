#include "moduleservices.h"

namespace vst3extra {

// Nothing to start yet: the editor library hooks in here.
bool startModuleServices (void* /*moduleHandle*/) { return true; }
void stopModuleServices () {}

} // namespace vst3extra
