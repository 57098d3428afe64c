// The editor's resources (the description and its bitmaps) as the module
// carries them. On Linux they are files in the bundle's Contents/Resources,
// found from the module's own file: the bundle may be installed anywhere.
// On Windows they are resources of the module itself.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace mirvant::editor {

#if !defined(_WIN32)
// The bundle's resource folder for the module that holds this library, or
// empty when the module's file cannot be found.
std::string resourceFolder ();

// The full path loadResource reads for this name.
std::string resourcePath (const std::string& name);
#endif

// The whole content of a resource named by its file name ("TMSL_editor.uidesc",
// "TMSL_knob_blue.png"). Linux: a name beginning with "/" is taken as an
// absolute path; nothing when the file is missing, unreadable, not a regular
// file or larger than any editor resource. Windows: the module resource of
// that name (letter case ignored), of type "PNG" for a ".png" name and
// "DATA" otherwise; nothing when the module has none or it is empty.
std::optional<std::vector<unsigned char>> loadResource (const std::string& name);

// Whether loadResource would find a resource of this name.
bool resourceExists (const std::string& name);

} // namespace mirvant::editor
