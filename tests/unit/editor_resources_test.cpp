// The resource lookup from inside a module in a bundle: the description and
// the bitmaps are found in Contents/Resources next to Contents/x86_64-linux.
#include "editor/description/layout.h"
#include "editor/description/reader.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using FolderFunction = const char* (*) ();
using LoadFunction = long (*) (const char*, unsigned char*, unsigned long);
using LayoutFunction = long (*) (const char*);

// The fixture opens the probe module anew for each test. RTLD_NOW resolves every symbol at dlopen,
// so a missing one fails SetUp instead of a later call.
class BundledModule : public ::testing::Test
{
protected:
	void SetUp () override
	{
		module = dlopen (TAMSIREL_PROBE_MODULE, RTLD_NOW | RTLD_LOCAL);
		// A failed ASSERT in SetUp ends the test, but TearDown still runs. That is why it checks
		// module for null.
		ASSERT_NE (module, nullptr) << dlerror ();
		folder = reinterpret_cast<FolderFunction> (dlsym (module, "probeResourceFolder"));
		load = reinterpret_cast<LoadFunction> (dlsym (module, "probeLoadResource"));
		layoutViews = reinterpret_cast<LayoutFunction> (dlsym (module, "probeLayoutViews"));
		ASSERT_TRUE (folder && load && layoutViews);
	}
	void TearDown () override
	{
		if (module)
			dlclose (module);
	}

	// The whole resource, or nothing.
	std::optional<std::vector<unsigned char>> resource (const std::string& name)
	{
		// The probe copies at most the buffer's size but returns the resource's full size. resize
		// then trims the buffer to that size.
		std::vector<unsigned char> content (4 * 1024 * 1024);
		const long size = load (name.c_str (), content.data (), content.size ());
		// A negative answer is the probe's sign that the resource could not be loaded.
		if (size < 0)
			return std::nullopt;
		content.resize (static_cast<std::size_t> (size));
		return content;
	}

	void* module = nullptr;
	FolderFunction folder = nullptr;
	LoadFunction load = nullptr;
	LayoutFunction layoutViews = nullptr;
};

TEST_F (BundledModule, FindsTheResourceFolderOfItsBundle)
{
	// canonical resolves links and relative parts and needs the folder to exist. The probe's
	// answer must therefore equal the resolved path.
	const std::filesystem::path expected =
	    std::filesystem::canonical (std::filesystem::path (TAMSIREL_PROBE_BUNDLE) / "Contents" / "Resources");
	EXPECT_EQ (std::filesystem::path (folder ()), expected);
}

TEST_F (BundledModule, LoadsTheDescriptionAndBuildsTheEditor)
{
	auto text = resource ("TMSL_editor.uidesc");
	ASSERT_TRUE (text);
	auto read = mirvant::editor::readDescription (reinterpret_cast<const char*> (text->data ()), text->size ());
	ASSERT_TRUE (read.description) << read.error;
	mirvant::editor::LayoutContext context;
	context.parameterExists = [] (std::int32_t id) { return id >= 0 && id <= 9; };
	// A bitmap counts as present only if the module itself can load it from the bundle.
	context.bitmapExists = [this] (const std::string& path) { return resource (path).has_value (); };
	auto layout = mirvant::editor::buildLayout (*read.description, "view", context);
	ASSERT_TRUE (layout);
	// There are 11 views with parameter ids 0 to 9 all present.
	EXPECT_EQ (layout->children.size (), 11u); // every bitmap was found
}

TEST_F (BundledModule, EditorLayoutFromTheBundledDescription)
{
	EXPECT_EQ (layoutViews ("TMSL_editor.uidesc"), 11);
	EXPECT_EQ (layoutViews ("TMSL_missing.uidesc"), -1);

	// Damaged copies next to the real one: each gives an empty editor.
	const std::filesystem::path resources (folder ());
	auto text = resource ("TMSL_editor.uidesc");
	ASSERT_TRUE (text);
	const std::string whole (text->begin (), text->end ());
	// There are three damaged forms of the description: an empty file, the first third of the real
	// text, and XML in place of JSON.
	const struct
	{
		const char* name;
		std::string content;
	} damaged[] = {{"empty.uidesc", ""}, {"truncated.uidesc", whole.substr (0, whole.size () / 3)},
	               {"not-json.uidesc", "<vstgui-ui-description/>"}};
	for (const auto& copy : damaged)
	{
		SCOPED_TRACE (copy.name);
		{
			// The inner scope closes and flushes the stream before the probe reads the file.
			std::ofstream out (resources / copy.name, std::ios::binary);
			out << copy.content;
		}
		EXPECT_EQ (layoutViews (copy.name), -1);
		// Because EXPECT does not stop the loop, each copy is removed even when its check fails,
		// leaving the bundle as it was.
		std::filesystem::remove (resources / copy.name);
	}

	// A bitmap missing from the bundle leaves out only the view that shows it.
	std::string withoutFile = whole;
	const std::string path = "\"TMSL_knob_ysel.png\"";
	// std::string::replace throws std::out_of_range if the name is not found. The test therefore
	// relies on the shipped description naming this bitmap.
	withoutFile.replace (withoutFile.find (path), path.size (), "\"TMSL_knob_gone.png\"");
	{
		std::ofstream out (resources / "gone.uidesc", std::ios::binary);
		out << withoutFile;
	}
	// Only the view of the renamed bitmap drops out, so one fewer than 11.
	EXPECT_EQ (layoutViews ("gone.uidesc"), 10);
	std::filesystem::remove (resources / "gone.uidesc");
}

TEST_F (BundledModule, LoadsEveryBitmapWhole)
{
	// This is the standard eight-byte PNG file signature.
	const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
	for (const char* name : {"TMSL_background.png", "TMSL_bypass.png", "TMSL_knob_black.png", "TMSL_knob_blue.png",
	                         "TMSL_knob_green.png", "TMSL_knob_magenta.png", "TMSL_knob_orange.png",
	                         "TMSL_knob_white.png", "TMSL_knob_yellow.png", "TMSL_knob_ysel.png"})
	{
		SCOPED_TRACE (name);
		auto png = resource (name);
		ASSERT_TRUE (png);
		// Equal sizes with the files in the source tree show that each bitmap was loaded whole,
		// not cut at the buffer.
		EXPECT_EQ (png->size (), std::filesystem::file_size (std::filesystem::path (TAMSIREL_RESOURCE_DIR) / name));
		// Checking the size first keeps memcmp from reading past a short buffer.
		ASSERT_GE (png->size (), 8u);
		EXPECT_EQ (std::memcmp (png->data (), signature, 8), 0);
	}
}

TEST_F (BundledModule, MissingOrUnusableResourcesAreNothing)
{
	EXPECT_FALSE (resource ("TMSL_missing.png"));
	EXPECT_FALSE (resource (""));
	EXPECT_FALSE (resource ("tmsl_editor.uidesc")); // file names are exact on Linux
	// A folder or a FIFO in place of a resource: refused at once, never waited on.
	const std::filesystem::path resources (folder ());
	std::filesystem::create_directories (resources / "folder.png");
	EXPECT_FALSE (resource ("folder.png"));
	const std::filesystem::path fifo = resources / "fifo.png";
	// Removing any FIFO left from an earlier run lets mkfifo succeed instead of failing because
	// the name exists.
	std::filesystem::remove (fifo);
	ASSERT_EQ (mkfifo (fifo.c_str (), 0600), 0);
	const auto start = std::chrono::steady_clock::now ();
	EXPECT_FALSE (resource ("fifo.png"));
	// A read that opened the FIFO and waited for a writer would never return. The two-second bound
	// catches that.
	EXPECT_LT (std::chrono::steady_clock::now () - start, std::chrono::seconds (2));
	std::filesystem::remove (fifo);
	std::filesystem::remove (resources / "folder.png");
}

TEST_F (BundledModule, AnAbsolutePathIsTakenAsIs)
{
	// An absolute path outside the bundle must load the file it names.
	const std::string path = std::string (TAMSIREL_RESOURCE_DIR) + "/TMSL_bypass.png";
	auto png = resource (path);
	ASSERT_TRUE (png);
	EXPECT_EQ (png->size (), std::filesystem::file_size (path));
}

} // namespace
