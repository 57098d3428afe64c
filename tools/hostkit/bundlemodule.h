// A VST 3 bundle loaded as a host of this platform loads it. Linux: dlopen
// of the binary in Contents/x86_64-linux, ModuleEntry, GetPluginFactory;
// ModuleExit and dlclose when done. Windows: LoadLibraryW of the DLL in
// Contents/x86_64-win, InitDll, GetPluginFactory; ExitDll and FreeLibrary.
#pragma once

#include "pluginterfaces/base/ipluginbase.h"

#include <string>

namespace hostkit {

class BundleModule
{
public:
	BundleModule () = default;
	~BundleModule ();
	BundleModule (const BundleModule&) = delete;
	BundleModule& operator= (const BundleModule&) = delete;

	// The binary a host loads from a bundle folder "<name>.vst3".
	static std::string binaryPath (const std::string& bundleDir);
	// Whether the binary is mapped into this process.
	static bool isLoaded (const std::string& binary);

	// Loads the bundle and enters the module; on failure says why.
	bool open (const std::string& bundleDir, std::string& error);
	// The module's factory with one reference for the caller, or null.
	Steinberg::IPluginFactory* factory () const;
	// Leaves the module and unloads it. False when the module's exit refused.
	bool close ();

	const std::string& binary () const { return path; }

private:
	void* handle = nullptr;
	std::string path;
	bool (*moduleExit) () = nullptr;
	Steinberg::IPluginFactory* (*getFactory) () = nullptr;
};

} // namespace hostkit
