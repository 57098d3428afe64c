// The editor's fonts on Windows: DirectWrite text formats, looked up first in
// the fonts the module embeds (EmbeddedFontCollection) and then in the
// system's. The embedded collection is made once per process, with the
// first font, and goes for good when the editor library stops.
#pragma once

#include "editor/platform/windows/comref.h"

#include <string>
#include <vector>

struct IDWriteTextFormat;

namespace mirvant::editor {

// A text format of `family` at `size` DIPs (device pixels: the back end draws
// at 96 DPI), bold (700) or normal (400) weight, italic or normal style, and
// normal stretch, for the locale "en-us". Null when DirectWrite has none.
ComRef<IDWriteTextFormat> createTextFormat (const std::string& family, float size, bool bold, bool italic);

// The family names (UTF-8) of the system's fonts, then those the module
// embeds.
std::vector<std::string> allFontFamilies ();

// Deletes the embedded collection; fonts made later come from the system.
// Called when the editor library stops.
void terminateFonts ();

// UTF-16 <-> UTF-8 for the Win32 and DirectWrite calls; invalid input gives
// replacement characters, never an exception.
std::wstring widen (const std::string& text);
std::string narrow (const std::wstring& text);

} // namespace mirvant::editor
