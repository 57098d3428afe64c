#include "testmain.h"
#include "xvfbserver.h"

#include <cairo.h>
#include <dirent.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

namespace edtest {

int openDescriptorCount ()
{
	int count = 0;
	if (DIR* folder = opendir ("/proc/self/fd"))
	{
		while (readdir (folder))
			++count;
		closedir (folder);
	}
	return count;
}

} // namespace edtest

int main (int argc, char** argv)
{
	::testing::InitGoogleTest (&argc, argv);
	edtest::installXvfbEnvironment ();
	const int result = RUN_ALL_TESTS ();
	// cairo's and fontconfig's caches live for the process; emptied here,
	// what valgrind still finds lost was lost by the editor.
	cairo_debug_reset_static_data ();
	FcFini ();
	return result;
}
