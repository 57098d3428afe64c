// Loads a VST 3 bundle the way a Linux host does and prints what a host
// sees: vendor, classes, parameters with their texts, latency per rate.
// Exits non-zero when the bundle cannot be loaded, driven or unloaded.
#include "bundlemodule.h"
#include "hostedplugin.h"

#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <cstdio>
#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// ASCII UTF-16 units are kept, and every other unit becomes '?', so a surrogate pair turns into
// two question marks. Null text gives an empty string.
std::string narrow (const char16* text)
{
	std::string out;
	for (; text && *text; ++text)
		out += *text < 0x80 ? static_cast<char> (*text) : '?';
	return out;
}

// Prints the 16 bytes of a class id as 32 uppercase hex digits, in memory order.
std::string hexOf (const TUID id)
{
	std::string out;
	char byte[4];
	for (int i = 0; i < 16; ++i)
	{
		// The cast through uint8 keeps a negative char byte at two hex digits instead of
		// sign-extending it.
		std::snprintf (byte, sizeof byte, "%02X", static_cast<unsigned> (static_cast<uint8> (id[i])));
		out += byte;
	}
	return out;
}

void printFactory (IPluginFactory& factory)
{
	PFactoryInfo vendor {};
	factory.getFactoryInfo (&vendor);
	std::printf ("Vendor   %s\nURL      %s\nE-mail   %s\nFlags    %d\n\n", vendor.vendor, vendor.url,
	             vendor.email, vendor.flags);

	// IPluginFactory2 is optional. Without it only the class count is printed, with no class
	// lines, and the query's reference is released after the loop.
	IPluginFactory2* factory2 = nullptr;
	factory.queryInterface (IPluginFactory2::iid, reinterpret_cast<void**> (&factory2));
	std::printf ("Classes  %d\n", factory.countClasses ());
	for (int32 i = 0; i < factory.countClasses (); ++i)
	{
		PClassInfo2 info {};
		if (!factory2 || factory2->getClassInfo2 (i, &info) != kResultOk)
			continue;
		std::printf ("  [%d] %s\n      category %s | sub-categories \"%s\" | flags %u\n"
		             "      version %s | %s | cardinality 0x%X\n      cid %s\n",
		             i, info.name, info.category, info.subCategories, info.classFlags, info.version,
		             info.sdkVersion, static_cast<unsigned> (info.cardinality), hexOf (info.cid).c_str ());
	}
	if (factory2)
		factory2->release ();
	std::printf ("\n");
}

void printParameters (IEditController& controller)
{
	std::printf ("Parameters %d (after the processor's state reached the controller)\n",
	             controller.getParameterCount ());
	for (int32 i = 0; i < controller.getParameterCount (); ++i)
	{
		ParameterInfo info {};
		controller.getParameterInfo (i, info);
		String128 text {};
		// The current value's text and the default's text both come from the controller's own
		// conversion.
		controller.getParamStringByValue (info.id, controller.getParamNormalized (info.id), text);
		String128 defaultText {};
		controller.getParamStringByValue (info.id, info.defaultNormalizedValue, defaultText);
		std::printf ("  [%d] id %u \"%s\" flags 0x%X steps %d default %.4f \"%s\" value \"%s\"\n", i, info.id,
		             narrow (info.title).c_str (), static_cast<unsigned> (info.flags), info.stepCount,
		             info.defaultNormalizedValue, narrow (defaultText).c_str (), narrow (text).c_str ());
		// Continuous parameters, with stepCount 0, get no list; stepped ones list every step.
		if (info.stepCount < 1)
			continue;
		std::string entries;
		for (int32 step = 0; step <= info.stepCount; ++step)
		{
			// Step k is asked for as k / stepCount, so with stepCount 20, step 10 asks for 0.5 and
			// the list holds 21 texts.
			controller.getParamStringByValue (info.id, double (step) / info.stepCount, text);
			entries += (step ? " | " : "") + narrow (text);
		}
		std::printf ("      %s\n", entries.c_str ());
	}
	std::printf ("\n");
}

bool printLatencies (hostkit::HostedPlugin& plugin)
{
	// The buses are arranged once, before the first start. Each rate is then set up, activated and
	// stopped separately.
	if (!plugin.arrangeBuses (SpeakerArr::kStereo))
	{
		std::printf ("The processor refused stereo in and out.\n");
		return false;
	}
	std::printf ("Latency\n");
	bool ok = true;
	for (double rate : {44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0})
	{
		// Each rate gets its own setup with 32-bit samples and blocks of at most 1024 samples. A
		// refused rate is reported and marks the run as failed, but the remaining rates are still
		// tried.
		if (!plugin.start (rate, kSample32, 1024))
		{
			std::printf ("  %8.0f Hz: setup refused\n", rate);
			ok = false;
			continue;
		}
		std::printf ("  %8.0f Hz: %u samples\n", rate, plugin.processor->getLatencySamples ());
		plugin.stop ();
	}
	return ok;
}

} // namespace

int main (int argc, char** argv)
{
	if (argc != 2)
	{
		std::fprintf (stderr, "usage: %s <bundle.vst3>\n", argv[0]);
		return 2;
	}
	hostkit::BundleModule module;
	std::string error;
	if (!module.open (argv[1], error))
	{
		std::fprintf (stderr, "cannot load %s: %s\n", argv[1], error.c_str ());
		return 1;
	}
	std::printf ("Bundle   %s\nBinary   %s\n\n", argv[1], module.binary ().c_str ());

	bool ok = true;
	{
		// module.factory() returns a reference for the caller, and owned adopts it, so the factory
		// is released when this block ends, before the module closes.
		IPtr<IPluginFactory> factory = owned (module.factory ());
		if (!factory)
		{
			std::fprintf (stderr, "GetPluginFactory gave no factory\n");
			return 1;
		}
		printFactory (*factory);

		// The SDK's host application is not reference counted.
		HostApplication host;
		hostkit::HostedPlugin plugin;
		// mirrorState runs before the parameters are printed, so the controller shows the
		// processor's values. An early return here still runs the destructors, which shut the
		// plug-in down, release the factory and then close the module.
		if (!plugin.create (*factory, &host, error) || !plugin.connect () || !plugin.mirrorState ())
		{
			std::fprintf (stderr, "cannot set the plug-in up: %s\n", error.c_str ());
			return 1;
		}
		printParameters (*plugin.controller);
		ok = printLatencies (plugin);
		// Shutdown happens inside the block, so every plug-in object is gone while the module is
		// still loaded.
		plugin.shutdown ();
	}
	const std::string binary = module.binary ();
	if (!module.close ())
	{
		std::fprintf (stderr, "ModuleExit refused\n");
		ok = false;
	}
	// Checks that the binary is no longer mapped after close. Any reference held elsewhere keeps
	// it mapped, and the run then fails.
	const bool unloaded = !hostkit::BundleModule::isLoaded (binary);
	std::printf ("\nUnloaded %s\n", unloaded ? "yes" : "no");
	// Exits with 0 only when every step succeeded and the binary was unmapped; a wrong argument
	// count exits with 2 earlier.
	return ok && unloaded ? 0 : 1;
}
