/*
 * Loads a VST 3 bundle's binary through the platform layer, resolves its entry, exit and factory
 * exports, and enters the module; close exits the module and unloads it. open and close keep
 * handle, moduleExit and getFactory in step. After a successful open all three point into a
 * loaded, entered module; otherwise all are null.
 */
#include "bundlemodule.h"

#include "bundlemodule_platform.h"

namespace hostkit {

// A module that is still open when the object is destroyed is exited and unloaded here.
BundleModule::~BundleModule () { close (); }

std::string BundleModule::binaryPath (const std::string& bundleDir)
{
	std::string dir = bundleDir;
	// Trailing separators are stripped down to at least one character, so "Gain.vst3/" yields the
	// same path as "Gain.vst3".
	while (dir.size () > 1 && (dir.back () == '/' || dir.back () == '\\'))
		dir.pop_back ();
	const auto slash = dir.find_last_of ("/\\");
	std::string name = slash == std::string::npos ? dir : dir.substr (slash + 1);
	const std::string extension = ".vst3";
	// The name must be longer than ".vst3", so a folder named just ".vst3" keeps its name. On
	// Linux, "/p/Gain.vst3" gives "/p/Gain.vst3/Contents/x86_64-linux/Gain.so".
	if (name.size () > extension.size () && name.compare (name.size () - extension.size (), extension.size (), extension) == 0)
		name.resize (name.size () - extension.size ());
	return dir + "/Contents/" + platform::kBinaryFolder + "/" + name + platform::kBinaryExtension;
}

bool BundleModule::isLoaded (const std::string& binary) { return platform::isLoaded (binary); }

bool BundleModule::open (const std::string& bundleDir, std::string& error)
{
	// Any module opened earlier is exited and unloaded first, so one object never holds two
	// handles.
	close ();
	path = binaryPath (bundleDir);
	handle = platform::load (path, error);
	if (!handle)
		return false;
	void* entry = platform::symbol (handle, platform::kEntryName);
	moduleExit = reinterpret_cast<bool (*) ()> (platform::symbol (handle, platform::kExitName));
	getFactory = reinterpret_cast<Steinberg::IPluginFactory* (*) ()> (platform::symbol (handle, "GetPluginFactory"));
	if (!entry || !moduleExit || !getFactory)
	{
		error = std::string ("the module lacks ") + platform::kEntryName + ", " + platform::kExitName +
		        " or GetPluginFactory";
	}
	else if (!platform::enter (entry, handle))
	{
		error = std::string (platform::kEntryName) + " refused";
	}
	else
	{
		return true;
	}
	// Every failure after loading clears the pointers and unloads without calling the exit,
	// because the module was not entered successfully.
	moduleExit = nullptr;
	getFactory = nullptr;
	platform::unload (handle);
	handle = nullptr;
	return false;
}

Steinberg::IPluginFactory* BundleModule::factory () const { return getFactory ? getFactory () : nullptr; }

bool BundleModule::close ()
{
	if (!handle)
		return true;
	// The exit is called before unloading, while its code is still mapped.
	const bool left = moduleExit ();
	platform::unload (handle);
	handle = nullptr;
	moduleExit = nullptr;
	getFactory = nullptr;
	return left;
}

} // namespace hostkit
