// The editor library's resource lookup on Windows: it reads the resources of
// the module it is linked into (this test program carries the same resource
// script as the plug-in), by file name in any letter case.
#include "editor/resources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

std::vector<unsigned char> committed (const std::string& file)
{
	std::ifstream in (std::string (TAMSIREL_RESOURCE_SOURCE_DIR) + "/" + file, std::ios::binary);
	return std::vector<unsigned char> (std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char> ());
}

TEST (EditorResources, FoundByFileNameInAnyLetterCase)
{
	const struct
	{
		const char* asked;
		const char* file;
	} cases[] = {
	    {"TMSL_editor.uidesc", "TMSL_editor.uidesc"},
	    {"tmsl_EDITOR.UIDESC", "TMSL_editor.uidesc"},
	    {"TMSL_knob_ysel.png", "TMSL_knob_ysel.png"},
	    {"TMSL_KNOB_YSEL.PNG", "TMSL_knob_ysel.png"},
	    {"tmsl_bypass.Png", "TMSL_bypass.png"},
	    {"TMSL_background.png", "TMSL_background.png"},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE (c.asked);
		EXPECT_TRUE (mirvant::editor::resourceExists (c.asked));
		const auto content = mirvant::editor::loadResource (c.asked);
		ASSERT_TRUE (content.has_value ());
		EXPECT_TRUE (*content == committed (c.file));
	}
}

TEST (EditorResources, MissingOrStrangeNamesFindNothing)
{
	for (const std::string& name : {std::string (), std::string ("TMSL_knob_purple.png"), std::string ("TMSL_editor"),
	                               std::string ("TMSL_editor.uidesc.png"), std::string ("C:/TMSL_editor.uidesc"),
	                               std::string ("TMSL_edit\xC3\xB6r.uidesc"), std::string ("TMSL_\0editor.uidesc", 19)})
	{
		SCOPED_TRACE (name);
		EXPECT_FALSE (mirvant::editor::resourceExists (name));
		EXPECT_FALSE (mirvant::editor::loadResource (name).has_value ());
	}
}

} // namespace
