// The Linux bundle as a host first meets it: its layout and its exported
// functions. The factory's records are checked in bundle_factory_test.cpp.
#include "bundle_fixture.h"

#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tamsirel_test {
namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;

TEST (BundleLayout, BinaryAndResourcesWhereHostsLook)
{
	namespace fs = std::filesystem;
	const fs::path bundle (TAMSIREL_BUNDLE_DIR);
	EXPECT_EQ (bundle.filename (), "Tamsirel.vst3");
	EXPECT_TRUE (fs::is_regular_file (bundle / "Contents" / "x86_64-linux" / "Tamsirel.so"));
	EXPECT_TRUE (fs::is_directory (bundle / "Contents" / "Resources"));
}

// The editor finds its description and bitmaps in the bundle's resource
// folder: every one of them must be there, byte for byte as committed.
TEST (BundleLayout, ResourcesCarryTheEditorFilesUnchanged)
{
	namespace fs = std::filesystem;
	const fs::path resources = fs::path (TAMSIREL_BUNDLE_DIR) / "Contents" / "Resources";
	const fs::path sources (TAMSIREL_RESOURCE_SOURCE_DIR);
	const char* files[] = {"TMSL_editor.uidesc",    "TMSL_background.png",  "TMSL_bypass.png",
	                       "TMSL_knob_black.png",   "TMSL_knob_blue.png",   "TMSL_knob_green.png",
	                       "TMSL_knob_magenta.png", "TMSL_knob_orange.png", "TMSL_knob_white.png",
	                       "TMSL_knob_yellow.png",  "TMSL_knob_ysel.png"};
	auto bytes = [] (const fs::path& path) {
		std::ifstream in (path, std::ios::binary);
		return std::string (std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char> ());
	};
	for (const char* name : files)
	{
		SCOPED_TRACE (name);
		ASSERT_TRUE (fs::is_regular_file (resources / name));
		const std::string copied = bytes (resources / name);
		EXPECT_FALSE (copied.empty ());
		EXPECT_TRUE (copied == bytes (sources / name));
	}
}

TEST_F (LoadedBundle, ExportsOnlyTheEntryPoints)
{
	void* handle = dlopen (module.binary ().c_str (), RTLD_LAZY | RTLD_NOLOAD);
	ASSERT_NE (handle, nullptr);
	EXPECT_NE (dlsym (handle, "GetPluginFactory"), nullptr);
	EXPECT_NE (dlsym (handle, "ModuleEntry"), nullptr);
	EXPECT_NE (dlsym (handle, "ModuleExit"), nullptr);
	for (const char* hidden : {"gPluginFactory", "_ZN7mirvant18TamsirelController14createInstanceEPv",
	                           "_ZN9Steinberg7FObject14gUpdateHandlerE"})
		EXPECT_EQ (dlsym (handle, hidden), nullptr) << hidden;
	dlclose (handle);
}

} // namespace
} // namespace tamsirel_test
