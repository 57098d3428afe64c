// What loading a module takes on each platform; bundlemodule.cpp does the rest.
#pragma once

#include <string>

namespace hostkit::platform {

// The bundle's binary folder and the binary's extension: "x86_64-linux" and
// ".so", or "x86_64-win" and ".vst3".
extern const char* const kBinaryFolder;
extern const char* const kBinaryExtension;
// The names of the exported entry and exit.
extern const char* const kEntryName;
extern const char* const kExitName;

// The loaded binary's handle, or null with the reason in `error`.
void* load (const std::string& binary, std::string& error);
void* symbol (void* handle, const char* name);
void unload (void* handle);
bool isLoaded (const std::string& binary);
// Calls the entry as the platform's hosts do (Linux: with the handle).
bool enter (void* entry, void* handle);

} // namespace hostkit::platform
