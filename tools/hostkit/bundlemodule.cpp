#include "bundlemodule.h"

#include <dlfcn.h>

namespace hostkit {

BundleModule::~BundleModule () { close (); }

std::string BundleModule::binaryPath (const std::string& bundleDir)
{
	std::string dir = bundleDir;
	while (dir.size () > 1 && dir.back () == '/')
		dir.pop_back ();
	const auto slash = dir.find_last_of ('/');
	std::string name = slash == std::string::npos ? dir : dir.substr (slash + 1);
	const std::string extension = ".vst3";
	if (name.size () > extension.size () && name.compare (name.size () - extension.size (), extension.size (), extension) == 0)
		name.resize (name.size () - extension.size ());
	return dir + "/Contents/x86_64-linux/" + name + ".so";
}

bool BundleModule::isLoaded (const std::string& binary)
{
	void* probe = dlopen (binary.c_str (), RTLD_LAZY | RTLD_NOLOAD);
	if (!probe)
		return false;
	dlclose (probe);
	return true;
}

bool BundleModule::open (const std::string& bundleDir, std::string& error)
{
	close ();
	path = binaryPath (bundleDir);
	handle = dlopen (path.c_str (), RTLD_NOW | RTLD_LOCAL);
	if (!handle)
	{
		const char* why = dlerror ();
		error = why ? why : "dlopen failed";
		return false;
	}
	using EntryFunction = bool (*) (void*);
	auto entry = reinterpret_cast<EntryFunction> (dlsym (handle, "ModuleEntry"));
	moduleExit = reinterpret_cast<bool (*) ()> (dlsym (handle, "ModuleExit"));
	getFactory = reinterpret_cast<Steinberg::IPluginFactory* (*) ()> (dlsym (handle, "GetPluginFactory"));
	if (!entry || !moduleExit || !getFactory)
	{
		error = "the module lacks ModuleEntry, ModuleExit or GetPluginFactory";
	}
	else if (!entry (handle))
	{
		error = "ModuleEntry refused";
	}
	else
	{
		return true;
	}
	moduleExit = nullptr;
	getFactory = nullptr;
	dlclose (handle);
	handle = nullptr;
	return false;
}

Steinberg::IPluginFactory* BundleModule::factory () const { return getFactory ? getFactory () : nullptr; }

bool BundleModule::close ()
{
	if (!handle)
		return true;
	const bool left = moduleExit ();
	dlclose (handle);
	handle = nullptr;
	moduleExit = nullptr;
	getFactory = nullptr;
	return left;
}

} // namespace hostkit
