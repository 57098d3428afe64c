// On Windows the editor's resources live inside the module: the description
// as type "DATA" and the bitmaps as type "PNG", each named by its file name
// in capitals ("TMSL_EDITOR.UIDESC"). Names and types are found ignoring
// case, so the description's mixed-case file names find them.
#include "editor/resources.h"

#include "editor/platform/windows/windowsservices.h"

#include <windows.h>

namespace mirvant::editor {

namespace {

// No resource of the editor comes near this; a larger one is not ours.
constexpr DWORD kMaxResourceBytes = 64 * 1024 * 1024;

// Resource names are ASCII file names; anything else names no resource here.
bool upperCaseName (const std::string& name, std::wstring& out)
{
	out.clear ();
	for (const unsigned char c : name)
	{
		if (c == 0 || c >= 0x80)
			return false;
		out.push_back (static_cast<wchar_t> (c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c));
	}
	return !out.empty ();
}

bool endsWithPng (const std::wstring& upperName)
{
	const std::wstring extension = L".PNG";
	return upperName.size () > extension.size () &&
	       upperName.compare (upperName.size () - extension.size (), extension.size (), extension) == 0;
}

struct Found
{
	HMODULE module = nullptr;
	HRSRC resource = nullptr;
	DWORD size = 0;
};

Found find (const std::string& name)
{
	Found found;
	std::wstring upper;
	if (!upperCaseName (name, upper))
		return found;
	found.module = moduleInstance (); // the plug-in, or a test program linking this library
	if (!found.module)
		return found;
	// Bitmaps are of type PNG, everything else (the description) of type DATA.
	found.resource = FindResourceW (found.module, upper.c_str (), endsWithPng (upper) ? L"PNG" : L"DATA");
	if (found.resource)
		found.size = SizeofResource (found.module, found.resource);
	if (found.size == 0 || found.size > kMaxResourceBytes)
		found.resource = nullptr;
	return found;
}

} // namespace

std::optional<std::vector<unsigned char>> loadResource (const std::string& name)
{
	const Found found = find (name);
	if (!found.resource)
		return std::nullopt;
	// Module resources stay mapped while the module is loaded; nothing to free.
	HGLOBAL loaded = LoadResource (found.module, found.resource);
	const void* data = loaded ? LockResource (loaded) : nullptr;
	if (!data)
		return std::nullopt;
	const auto* bytes = static_cast<const unsigned char*> (data);
	return std::vector<unsigned char> (bytes, bytes + found.size);
}

bool resourceExists (const std::string& name) { return find (name).resource != nullptr; }

} // namespace mirvant::editor
