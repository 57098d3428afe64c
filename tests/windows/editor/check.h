// The smallest test harness that runs under Wine: GoogleTest has no MinGW
// build in Debian. A failed check prints where and why and the program
// answers 1 at the end.
#pragma once

#include <windows.h>

#include <cstdio>

namespace wincheck {

// A crash ends the test at once instead of starting Wine's debugger, which
// would wait for ever.
inline const bool quietCrashes = (SetErrorMode (SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX), true);

inline int& failures ()
{
	static int count = 0;
	return count;
}

inline bool report (bool ok, const char* what, const char* file, int line)
{
	if (!ok)
	{
		std::printf ("%s:%d: check failed: %s\n", file, line, what);
		std::fflush (stdout);
		++failures ();
	}
	return ok;
}

inline int finish (const char* name)
{
	std::printf ("%s: %s (%d failed)\n", name, failures () == 0 ? "passed" : "FAILED", failures ());
	return failures () == 0 ? 0 : 1;
}

} // namespace wincheck

#define CHECK(condition) ::wincheck::report ((condition), #condition, __FILE__, __LINE__)
