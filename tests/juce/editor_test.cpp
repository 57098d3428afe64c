// The editor as a JUCE host opens it: JUCE's VST 3 plug-in window embeds the
// view in an X window of its own and drives it through its run loop.
#include "framecheck.h"
#include "juce_host.h"
#include "x11host.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tamsirel_juce {
namespace {

// JUCE's message loop runs once per process (a stopped loop stays stopped),
// so the whole visit of the editor is one test, bounded in time.
TEST (JuceEditor, OpensAt600x150WithTheKnobsAtTheirFrames)
{
	auto instance = JuceHost::get ().createPrepared (48000.0, 256);
	ASSERT_NE (instance, nullptr);
	if (! instance->hasEditor ())
		GTEST_SKIP () << "the plug-in offers no editor (createView answers null)";
	std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded ());
	ASSERT_NE (editor, nullptr);
	EXPECT_EQ (editor->getWidth (), 600);
	EXPECT_EQ (editor->getHeight (), 150);

	editor->setTopLeftPosition (0, 0);
	editor->addToDesktop (0);
	editor->setVisible (true);

	// Looks at the screen until the picture shows every knob at its frame, or
	// about three seconds have gone by; JUCE's loop runs meanwhile.
	edtest::Capture picture;
	std::string report;
	bool match = false;
	int attempts = 0;
	std::function<void ()> look = [&] {
		edtest::X11Host screen;
		if (screen.ok ())
			picture = screen.grabScreen (0, 0, 600, 150);
		match = edtest::framesMatch (picture, 0.5, edtest::defaultIndexes (), TAMSIREL_RESOURCE_DIR, report);
		if (match || ++attempts >= 30)
			juce::MessageManager::getInstance ()->stopDispatchLoop ();
		else
			juce::Timer::callAfterDelay (100, look);
	};
	juce::Timer::callAfterDelay (500, look);
	juce::MessageManager::getInstance ()->runDispatchLoop ();

	EXPECT_EQ (editor->getWidth (), 600);
	EXPECT_EQ (editor->getHeight (), 150);
	picture.savePng (TAMSIREL_TEST_OUTPUT_DIR "/juce_editor.png");
	EXPECT_TRUE (match) << report;

	editor->removeFromDesktop ();
	editor.reset ();
	instance->releaseResources ();
}

} // namespace
} // namespace tamsirel_juce
