// tamsirel_juce_check <bundle> [reference folder] [gtest options]
// Loads a VST 3 bundle through JUCE's hosting and checks what a JUCE-based host
// sees of Tamsirel. The reference folder holds the outputs that the bundle-level
// test wrote for the shared signal; without it the comparisons are skipped.
#include "juce_host.h"

#include <gtest/gtest.h>

#include <cstdio>

int main (int argc, char** argv)
{
	testing::InitGoogleTest (&argc, argv);
	const bool onlyListing = testing::GTEST_FLAG (list_tests);
	if (! onlyListing && (argc < 2 || argc > 3))
	{
		std::fprintf (stderr, "usage: %s <Name.vst3> [reference folder] [gtest options]\n", argv[0]);
		return 2;
	}
	// VST 3 hosting in JUCE runs on the message thread: this thread becomes it.
	juce::ScopedJuceInitialiser_GUI juceRuntime;
	tamsirel_juce::JuceHost::configure (argc > 1 ? argv[1] : "", argc > 2 ? argv[2] : "");
	return RUN_ALL_TESTS ();
}
