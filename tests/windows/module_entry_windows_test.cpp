// The Windows module as a host loads and unloads it: LoadLibraryW, InitDll,
// GetPluginFactory, ExitDll, FreeLibrary; what it exports; the entries'
// nesting; hosts that leave without entering or unload and load again.
#include "bundlemodule.h"

#include "pluginterfaces/base/ipluginbase.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace tamsirel_test {
namespace {

using Entry = bool (*) ();
using FactoryFunction = Steinberg::IPluginFactory* (*) ();

std::wstring modulePath ()
{
	const std::string path = hostkit::BundleModule::binaryPath (TAMSIREL_BUNDLE_DIR);
	return std::wstring (path.begin (), path.end ());
}

template <typename Function>
Function exported (HMODULE module, const char* name)
{
	return reinterpret_cast<Function> (reinterpret_cast<void*> (GetProcAddress (module, name)));
}

// The module loaded with LoadLibraryW only: what the test does with its
// entries is up to the test. Unloaded at the end.
class LoadedModule : public ::testing::Test
{
protected:
	void SetUp () override
	{
		module = LoadLibraryW (modulePath ().c_str ());
		ASSERT_NE (module, nullptr) << "error " << GetLastError ();
		initDll = exported<Entry> (module, "InitDll");
		exitDll = exported<Entry> (module, "ExitDll");
		getFactory = exported<FactoryFunction> (module, "GetPluginFactory");
		ASSERT_TRUE (initDll && exitDll && getFactory);
	}

	void TearDown () override
	{
		if (module)
		{
			EXPECT_TRUE (FreeLibrary (module));
		}
		EXPECT_EQ (GetModuleHandleW (modulePath ().c_str ()), nullptr) << "the module stayed in memory";
	}

	HMODULE module = nullptr;
	Entry initDll = nullptr;
	Entry exitDll = nullptr;
	FactoryFunction getFactory = nullptr;
};

TEST_F (LoadedModule, ExportsOnlyTheEntryPoints)
{
	// The export directory: exactly these three names, nothing C++.
	const auto* base = reinterpret_cast<const unsigned char*> (module);
	const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*> (base);
	const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*> (base + dos->e_lfanew);
	ASSERT_EQ (nt->FileHeader.Machine, IMAGE_FILE_MACHINE_AMD64);
	const auto& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
	ASSERT_NE (directory.VirtualAddress, 0u);
	const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*> (base + directory.VirtualAddress);
	const auto* names = reinterpret_cast<const DWORD*> (base + exports->AddressOfNames);
	std::vector<std::string> exportedNames;
	for (DWORD i = 0; i < exports->NumberOfNames; ++i)
		exportedNames.emplace_back (reinterpret_cast<const char*> (base + names[i]));
	EXPECT_EQ (exportedNames, (std::vector<std::string> {"ExitDll", "GetPluginFactory", "InitDll"}));
	EXPECT_EQ (GetProcAddress (module, "DllMain"), nullptr);
	EXPECT_EQ (GetProcAddress (module, "ModuleEntry"), nullptr);
}

TEST_F (LoadedModule, EntriesNestAndExitsMatchThem)
{
	EXPECT_FALSE (exitDll ()) << "an exit without an entry is refused";
	EXPECT_TRUE (initDll ());
	EXPECT_TRUE (initDll ());
	EXPECT_TRUE (exitDll ());
	EXPECT_TRUE (exitDll ());
	EXPECT_FALSE (exitDll ()) << "every entry is matched already";
	EXPECT_TRUE (initDll ()) << "the module can be entered again";
	EXPECT_TRUE (exitDll ());
}

TEST_F (LoadedModule, FactoryNeedsNoEntry)
{
	// The factory neither calls nor tests the entries.
	Steinberg::IPluginFactory* factory = getFactory ();
	ASSERT_NE (factory, nullptr);
	EXPECT_EQ (factory->countClasses (), 2);
	EXPECT_EQ (factory->release (), 0u);
}

TEST_F (LoadedModule, UnloadedWithoutExitThenLoadedAgain)
{
	// A host that unloads the module still entered: the next load starts
	// afresh, with its own module handle and entries.
	ASSERT_TRUE (initDll ());
	ASSERT_TRUE (FreeLibrary (module));
	ASSERT_EQ (GetModuleHandleW (modulePath ().c_str ()), nullptr);
	SetUp ();
	ASSERT_NE (module, nullptr);
	EXPECT_FALSE (exitDll ()) << "the new load has no entry yet";
	EXPECT_TRUE (initDll ());
	EXPECT_NE (FindResourceW (module, L"tmsl_editor.uidesc", L"data"), nullptr);
	EXPECT_TRUE (exitDll ());
}

TEST (BundleModule, HostLoadsAndUnloadsTheModule)
{
	hostkit::BundleModule bundle;
	std::string error;
	ASSERT_TRUE (bundle.open (TAMSIREL_BUNDLE_DIR, error)) << error;
	Steinberg::IPluginFactory* factory = bundle.factory ();
	ASSERT_NE (factory, nullptr);
	factory->release ();
	EXPECT_TRUE (bundle.close ());
	EXPECT_FALSE (hostkit::BundleModule::isLoaded (bundle.binary ()));
}

} // namespace
} // namespace tamsirel_test
