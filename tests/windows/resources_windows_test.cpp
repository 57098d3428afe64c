// The Windows module's resources as Windows and hosts read them: the editor's
// description and bitmaps by name and type in any letter case, byte for byte
// as committed, and the version record, field by field and in order.
#include "bundlemodule.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace tamsirel_test {
namespace {

// Each char becomes one wide char unchanged, so only plain ASCII text converts as intended.
std::wstring wide (const std::string& text) { return std::wstring (text.begin (), text.end ()); }

std::wstring modulePath () { return wide (hostkit::BundleModule::binaryPath (TAMSIREL_BUNDLE_DIR)); }

// The file names that resources.cmake lists for the bundle.
std::vector<std::string> resourceFiles ()
{
	std::vector<std::string> files;
	// The list arrives as one comma-separated string, and getline splits it at each comma.
	std::istringstream list (TAMSIREL_RESOURCE_FILES);
	for (std::string name; std::getline (list, name, ',');)
		files.push_back (name);
	return files;
}

std::string committed (const std::string& file)
{
	// The file is read in binary so the bytes match the resource exactly; a file that cannot be
	// opened yields an empty string, which the test rejects.
	std::ifstream in (std::string (TAMSIREL_RESOURCE_SOURCE_DIR) + "/" + file, std::ios::binary);
	return std::string (std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char> ());
}

// Only ASCII letters change, so the result does not depend on the locale.
std::string lower (std::string text)
{
	for (char& c : text)
		c = static_cast<char> (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
	return text;
}

// Letters at even positions become capitals and those at odd positions become small, e.g. "PNG"
// gives "PnG" and "data" gives "DaTa", a spelling neither all capitals nor all small.
std::string alternating (std::string text)
{
	for (size_t i = 0; i < text.size (); ++i)
		if (text[i] >= 'a' && text[i] <= 'z' && i % 2 == 0)
			text[i] = static_cast<char> (text[i] - 'a' + 'A');
		else if (text[i] >= 'A' && text[i] <= 'Z' && i % 2 == 1)
			text[i] = static_cast<char> (text[i] - 'A' + 'a');
	return text;
}

// The lowered name has the same length as the file name, so ".png" must start exactly four bytes
// before the end; "knob.PNG" lowers to "knob.png", where ".png" is found at 4 = 8 - 4.
bool isPng (const std::string& file) { return lower (file).size () > 4 && lower (file).rfind (".png") == file.size () - 4; }

// Resource data carries no terminator, so SizeofResource gives the length; a failed load or lock
// yields an empty string.
std::string content (HMODULE module, HRSRC found)
{
	HGLOBAL loaded = LoadResource (module, found);
	const char* data = loaded ? static_cast<const char*> (LockResource (loaded)) : nullptr;
	return data ? std::string (data, SizeofResource (module, found)) : std::string ();
}

class ModuleResources : public ::testing::Test
{
protected:
	void SetUp () override
	{
		// As data only: no code of the module runs, as when Explorer reads it.
		module = LoadLibraryExW (modulePath ().c_str (), nullptr, LOAD_LIBRARY_AS_DATAFILE);
		ASSERT_NE (module, nullptr) << "error " << GetLastError ();
	}
	void TearDown () override
	{
		if (module)
			FreeLibrary (module);
	}
	// Stays null when SetUp fails, and TearDown then frees nothing.
	HMODULE module = nullptr;
};

TEST_F (ModuleResources, DescriptionAndBitmapsInAnyLetterCase)
{
	const auto files = resourceFiles ();
	ASSERT_EQ (files.size (), 11u);
	for (const std::string& file : files)
	{
		SCOPED_TRACE (file);
		const std::string type = isPng (file) ? "PNG" : "DATA";
		const std::string expected = committed (file);
		ASSERT_FALSE (expected.empty ());
		// Three spellings of the name against three spellings of the type make nine lookups per
		// file, and each must return the same committed bytes.
		for (const std::string& name : {file, lower (file), alternating (file)})
		{
			for (const std::string& typeName : {type, lower (type), alternating (type)})
			{
				HRSRC found = FindResourceW (module, wide (name).c_str (), wide (typeName).c_str ());
				ASSERT_NE (found, nullptr) << name << " of type " << typeName;
				EXPECT_TRUE (content (module, found) == expected) << name << " differs from the committed file";
			}
		}
		// English (United States), language 1033.
		EXPECT_NE (FindResourceExW (module, wide (type).c_str (), wide (file).c_str (), 1033), nullptr);
		// The description is no bitmap, and a bitmap is no description.
		EXPECT_EQ (FindResourceW (module, wide (file).c_str (), type == "PNG" ? L"DATA" : L"PNG"), nullptr);
	}
	EXPECT_EQ (FindResourceW (module, L"TMSL_knob_purple.png", L"PNG"), nullptr);
	EXPECT_EQ (FindResourceW (module, L"TMSL_editor", L"DATA"), nullptr);
}

// Walks the raw version resource: each node is a length, a value length, a
// type, a key, padding to 4 bytes, its value and its children.
struct VersionNode
{
	std::wstring key;
	std::wstring text;
	std::vector<unsigned char> value;
	std::vector<VersionNode> children;
};

// Rounds an offset up to the next multiple of four: 6 gives 8, 8 stays 8, 9 gives 12.
size_t aligned (size_t offset) { return (offset + 3) & ~size_t (3); }

// Returns false when a header, value or child would pass limit; on success end is the first byte
// after this node.
bool parseNode (const unsigned char* base, size_t offset, size_t limit, VersionNode& node, size_t& end)
{
	if (offset + 6 > limit)
		return false;
	WORD length, valueLength, type;
	std::memcpy (&length, base + offset, 2);
	std::memcpy (&valueLength, base + offset + 2, 2);
	std::memcpy (&type, base + offset + 4, 2);
	// The length covers the header, key, value and all children, so it bounds everything read
	// below.
	end = offset + length;
	if (length < 6 || end > limit)
		return false;
	size_t at = offset + 6;
	// The key ends at its NUL or at the node's end, whichever comes first.
	for (WCHAR c; at + 2 <= end; at += 2)
	{
		std::memcpy (&c, base + at, 2);
		if (c == 0)
			break;
		node.key.push_back (c);
	}
	// Skips the key's NUL, then the padding that aligns the value to four bytes from the start of
	// the buffer.
	at = aligned (at + 2);
	// Type 1 marks text, whose value length counts WCHARs: a length of 8 means 16 bytes.
	const size_t valueBytes = type == 1 ? size_t (valueLength) * 2 : valueLength;
	if (at + valueBytes > end)
		return false;
	node.value.assign (base + at, base + at + valueBytes);
	if (type == 1)
		for (size_t i = 0; i + 1 < valueBytes; i += 2)
		{
			WCHAR c;
			std::memcpy (&c, base + at + i, 2);
			if (c == 0)
				break;
			node.text.push_back (c);
		}
	at = aligned (at + valueBytes);
	// Whatever follows the value up to the node's end is children, each parsed within this node's
	// bounds so none can run past it.
	while (at < end)
	{
		VersionNode child;
		size_t childEnd = 0;
		if (!parseNode (base, at, end, child, childEnd))
			return false;
		node.children.push_back (child);
		at = aligned (childEnd);
	}
	return true;
}

TEST_F (ModuleResources, VersionRecordInOrder)
{
	// Version resources live under the numeric type 16, here with resource id 1.
	HRSRC found = FindResourceW (module, MAKEINTRESOURCEW (1), MAKEINTRESOURCEW (16) /* RT_VERSION */);
	ASSERT_NE (found, nullptr);
	const std::string raw = content (module, found);
	VersionNode root;
	size_t end = 0;
	ASSERT_TRUE (parseNode (reinterpret_cast<const unsigned char*> (raw.data ()), 0, raw.size (), root, end));
	EXPECT_EQ (root.key, L"VS_VERSION_INFO");

	ASSERT_EQ (root.value.size (), sizeof (VS_FIXEDFILEINFO));
	VS_FIXEDFILEINFO fixed;
	std::memcpy (&fixed, root.value.data (), sizeof fixed);
	EXPECT_EQ (fixed.dwSignature, 0xFEEF04BDu);
	EXPECT_EQ (fixed.dwFileVersionMS, 0x00010000u);
	EXPECT_EQ (fixed.dwFileVersionLS, 0x00010001u);
	EXPECT_EQ (fixed.dwProductVersionMS, 0x00010000u);
	EXPECT_EQ (fixed.dwProductVersionLS, 0x00010001u);
	EXPECT_EQ (fixed.dwFileFlagsMask, 0x3Fu);
	EXPECT_EQ (fixed.dwFileFlags, 0u);
	EXPECT_EQ (fixed.dwFileOS, 0x40004u);
	EXPECT_EQ (fixed.dwFileType, 1u) << "VFT_APP";
	EXPECT_EQ (fixed.dwFileSubtype, 0u);
	EXPECT_EQ (fixed.dwFileDateMS, 0u);
	EXPECT_EQ (fixed.dwFileDateLS, 0u);

	ASSERT_EQ (root.children.size (), 2u);
	const VersionNode& strings = root.children[0];
	EXPECT_EQ (strings.key, L"StringFileInfo");
	ASSERT_EQ (strings.children.size (), 1u);
	// The key is the language 0x0400 followed by code page 0x04e4, which is 1252, the same pair
	// the Translation value stores.
	EXPECT_EQ (strings.children[0].key, L"040004e4");
	const std::vector<std::pair<std::wstring, std::wstring>> expected {
	    {L"FileVersion", L"1.0.1.1"},
	    {L"ProductVersion", L"1.0.1.1"},
	    {L"OriginalFilename", L"Tamsirel.vst3"},
	    {L"FileDescription", L"Tamsirel VST3"},
	    {L"InternalName", L"Tamsirel VST3"},
	    {L"ProductName", L"Tamsirel VST3"},
	    {L"CompanyName", L"mirvant"},
	    {L"LegalCopyright", L""},
	    {L"LegalTrademarks", L"VST is a trademark of Steinberg Media Technologies GmbH"},
	};
	const auto& entries = strings.children[0].children;
	ASSERT_EQ (entries.size (), expected.size ());
	// Entries are compared by index, so the order in the record matters as much as the keys.
	for (size_t i = 0; i < expected.size (); ++i)
	{
		EXPECT_TRUE (entries[i].key == expected[i].first) << "entry " << i;
		// An empty expected text only requires the entry to carry some text.
		if (!expected[i].second.empty ())
			EXPECT_TRUE (entries[i].text == expected[i].second) << "entry " << i;
		else
			EXPECT_FALSE (entries[i].text.empty ()) << "the legal notice";
	}

	const VersionNode& variables = root.children[1];
	EXPECT_EQ (variables.key, L"VarFileInfo");
	ASSERT_EQ (variables.children.size (), 1u);
	EXPECT_EQ (variables.children[0].key, L"Translation");
	// Two little-endian words: 00 04 is 0x0400 and E4 04 is 0x04E4.
	EXPECT_EQ (variables.children[0].value, (std::vector<unsigned char> {0x00, 0x04, 0xE4, 0x04}));
}

// Unlike the fixture, the version API reads the record from the file path without the test loading
// the module.
TEST (VersionRecord, WindowsReadsItFromTheFile)
{
	DWORD ignored = 0;
	const DWORD size = GetFileVersionInfoSizeW (modulePath ().c_str (), &ignored);
	ASSERT_GT (size, 0u);
	std::vector<unsigned char> block (size);
	ASSERT_TRUE (GetFileVersionInfoW (modulePath ().c_str (), 0, size, block.data ()));
	void* value = nullptr;
	UINT length = 0;
	// The path "\\" asks for the fixed file information at the root.
	ASSERT_TRUE (VerQueryValueW (block.data (), L"\\", &value, &length));
	const auto* fixed = static_cast<const VS_FIXEDFILEINFO*> (value);
	EXPECT_EQ (fixed->dwFileVersionMS, 0x00010000u);
	EXPECT_EQ (fixed->dwFileType, 1u);
	ASSERT_TRUE (VerQueryValueW (block.data (), L"\\VarFileInfo\\Translation", &value, &length));
	ASSERT_EQ (length, 4u);
	EXPECT_EQ (static_cast<const WORD*> (value)[0], 0x0400);
	EXPECT_EQ (static_cast<const WORD*> (value)[1], 1252);
	ASSERT_TRUE (VerQueryValueW (block.data (), L"\\StringFileInfo\\040004e4\\ProductName", &value, &length));
	EXPECT_EQ (std::wstring (static_cast<const wchar_t*> (value)), L"Tamsirel VST3");
	ASSERT_TRUE (VerQueryValueW (block.data (), L"\\StringFileInfo\\040004e4\\FileVersion", &value, &length));
	EXPECT_EQ (std::wstring (static_cast<const wchar_t*> (value)), L"1.0.1.1");
}

} // namespace
} // namespace tamsirel_test
