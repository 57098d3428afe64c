// Reading the committed editor resources from the source tree in tests.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace mirvant::editor::test {

inline std::string resourceFolderInSources ()
{
	return TAMSIREL_RESOURCE_DIR;
}

inline std::string readFile (const std::string& path)
{
	std::ifstream in (path, std::ios::binary);
	return std::string (std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char> ());
}

inline std::string committedDescription ()
{
	return readFile (resourceFolderInSources () + "/TMSL_editor.uidesc");
}

} // namespace mirvant::editor::test
