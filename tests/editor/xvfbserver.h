// A private X server for one test program: Xvfb picks a free display itself
// (-displayfd), so test programs may run in parallel on a machine with no
// display at all, and nothing is left behind when the program ends.
#pragma once

#include <string>
#include <sys/types.h>

namespace edtest {

class XvfbServer
{
public:
	XvfbServer () = default;
	~XvfbServer ();
	XvfbServer (const XvfbServer&) = delete;
	XvfbServer& operator= (const XvfbServer&) = delete;

	// Starts Xvfb with one screen of width x height x 24 and sets DISPLAY.
	bool start (int width, int height, std::string& error);
	void stop ();

	const std::string& display () const { return name; }

private:
	pid_t pid = -1;
	std::string name;
};

// Starts a server before the program's tests and stops it after them.
void installXvfbEnvironment (int width = 2600, int height = 1000);

} // namespace edtest
