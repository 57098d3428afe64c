/*
 * Runs a private Xvfb child for a test program and exports the display number it reports through a
 * pipe as DISPLAY. start forks and execs Xvfb, then reads until a newline arrives, the pipe
 * closes, or poll waits 20 seconds with no data. stop terminates and reaps the child, and the
 * destructor calls it; a Google Test environment starts one server in SetUp and stops it in
 * TearDown.
 */
#include "xvfbserver.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace edtest {

XvfbServer::~XvfbServer () { stop (); }

bool XvfbServer::start (int width, int height, std::string& error)
{
	int channel[2];
	// O_CLOEXEC keeps both ends out of the exec'd Xvfb; only the child's dup, which lacks the
	// flag, stays open there.
	if (pipe2 (channel, O_CLOEXEC) != 0)
	{
		error = "pipe failed";
		return false;
	}
	const std::string screen = std::to_string (width) + "x" + std::to_string (height) + "x24";
	pid = fork ();
	if (pid == 0)
	{
		// The write end must survive exec: Xvfb writes the display number to it.
		const int fd = dup (channel[1]);
		const std::string fdText = std::to_string (fd);
		execlp ("Xvfb", "Xvfb", "-displayfd", fdText.c_str (), "-screen", "0", screen.c_str (), "-nolisten", "tcp", "-noreset",
		        static_cast<char*> (nullptr));
		// If execlp fails, the pipe closes with no number, so start reports failure.
		_exit (127);
	}
	// Closing the parent's write end lets read see end-of-file if Xvfb exits without writing.
	close (channel[1]);
	if (pid < 0)
	{
		close (channel[0]);
		error = "fork failed";
		return false;
	}
	std::string number;
	pollfd wait {channel[0], POLLIN, 0};
	while (number.find ('\n') == std::string::npos && poll (&wait, 1, 20000) > 0)
	{
		char buffer[32];
		const ssize_t got = read (channel[0], buffer, sizeof buffer);
		if (got <= 0)
			break;
		number.append (buffer, static_cast<std::size_t> (got));
	}
	close (channel[0]);
	if (number.find ('\n') == std::string::npos)
	{
		error = "Xvfb did not start (is the xvfb package installed?)";
		stop ();
		return false;
	}
	// A reply of "3\n" gives ":3".
	name = ":" + number.substr (0, number.find ('\n'));
	setenv ("DISPLAY", name.c_str (), 1);
	return true;
}

void XvfbServer::stop ()
{
	if (pid > 0)
	{
		kill (pid, SIGTERM);
		int status = 0;
		waitpid (pid, &status, 0);
	}
	// Resetting to -1 makes a later stop, such as the destructor's after TearDown, do nothing.
	pid = -1;
}

namespace {

class XvfbEnvironment : public ::testing::Environment
{
public:
	XvfbEnvironment (int w, int h) : width (w), height (h) {}
	void SetUp () override
	{
		std::string error;
		ASSERT_TRUE (server.start (width, height, error)) << error;
	}
	void TearDown () override { server.stop (); }

private:
	int width;
	int height;
	XvfbServer server;
};

} // namespace

void installXvfbEnvironment (int width, int height)
{
	::testing::AddGlobalTestEnvironment (new XvfbEnvironment (width, height));
}

} // namespace edtest
