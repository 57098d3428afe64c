// Linux hosts: dlopen, ModuleEntry with the handle, ModuleExit, dlclose.
#include "bundlemodule_platform.h"

#include <dlfcn.h>

namespace hostkit::platform {

const char* const kBinaryFolder = "x86_64-linux";
const char* const kBinaryExtension = ".so";
const char* const kEntryName = "ModuleEntry";
const char* const kExitName = "ModuleExit";

void* load (const std::string& binary, std::string& error)
{
	// RTLD_NOW resolves every symbol at load time, so a missing dependency fails here rather than
	// at a later call. RTLD_LOCAL keeps the module's symbols out of the global namespace.
	void* handle = dlopen (binary.c_str (), RTLD_NOW | RTLD_LOCAL);
	if (!handle)
	{
		const char* why = dlerror ();
		error = why ? why : "dlopen failed";
	}
	return handle;
}

void* symbol (void* handle, const char* name) { return dlsym (handle, name); }

void unload (void* handle) { dlclose (handle); }

bool isLoaded (const std::string& binary)
{
	// RTLD_NOLOAD only finds a library that is already loaded and never maps a new one. The probe
	// adds a reference, which dlclose then gives back.
	void* probe = dlopen (binary.c_str (), RTLD_LAZY | RTLD_NOLOAD);
	if (!probe)
		return false;
	dlclose (probe);
	return true;
}

// Linux entries receive the module handle as their one argument.
bool enter (void* entry, void* handle) { return reinterpret_cast<bool (*) (void*)> (entry) (handle); }

} // namespace hostkit::platform
