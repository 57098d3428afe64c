// The X11 back end shares nothing between editors that outlives them.
#include "editor/platform/platformlifetime.h"

namespace mirvant::editor {

void stopPlatform () {}

} // namespace mirvant::editor
