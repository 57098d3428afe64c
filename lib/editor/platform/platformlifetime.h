// What the platform's back end shares between editors lives from the first
// editor until the editor library stops.
#pragma once

namespace mirvant::editor {

// Releases what the back end shares between editors (on Windows the
// Direct2D, DirectWrite and WIC factories and the embedded fonts, which are
// never made again in the process). The editor library calls it when it
// stops, after the last editor has closed.
void stopPlatform ();

} // namespace mirvant::editor
