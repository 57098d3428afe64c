// tamsirel_juce_editor_check <bundle> [gtest options]
// Opens Tamsirel's editor through JUCE's VST 3 hosting on a private Xvfb,
// as a JUCE-based host shows it, and checks its size and its picture.
#include "juce_host.h"
#include "x11host.h"
#include "xvfbserver.h"

#include <gtest/gtest.h>

#include <cstdio>

int main (int argc, char** argv)
{
	testing::InitGoogleTest (&argc, argv);
	if (! testing::GTEST_FLAG (list_tests))
	{
		if (argc != 2)
		{
			std::fprintf (stderr, "usage: %s <Name.vst3> [gtest options]\n", argv[0]);
			return 2;
		}
		// The display must exist before JUCE opens its connection.
		std::string error;
		static edtest::XvfbServer server;
		if (! server.start (1600, 600, error))
		{
			std::fprintf (stderr, "%s\n", error.c_str ());
			return 1;
		}
	}
	juce::ScopedJuceInitialiser_GUI juceRuntime;
	edtest::recordXErrors ();
	tamsirel_juce::JuceHost::configure (argc > 1 ? argv[1] : "", "");
	return RUN_ALL_TESTS ();
}
