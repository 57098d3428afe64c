// The editor as a JUCE host opens it: JUCE's VST 3 plug-in window embeds the
// view in an X window of its own and drives it through its run loop.
#include "framecheck.h"
#include "juce_host.h"
#include "x11host.h"

#include <gtest/gtest.h>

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

	edtest::Capture picture;
	juce::Timer::callAfterDelay (1500, [&] {
		edtest::X11Host screen;
		if (screen.ok ())
			picture = screen.grabScreen (0, 0, 600, 150);
		juce::MessageManager::getInstance ()->stopDispatchLoop ();
	});
	juce::MessageManager::getInstance ()->runDispatchLoop ();

	EXPECT_EQ (editor->getWidth (), 600);
	EXPECT_EQ (editor->getHeight (), 150);
	picture.savePng (TAMSIREL_TEST_OUTPUT_DIR "/juce_editor.png");
	edtest::expectFrames (picture, 0.5, edtest::defaultIndexes (), TAMSIREL_RESOURCE_DIR, "in JUCE");

	editor->removeFromDesktop ();
	editor.reset ();
	instance->releaseResources ();
}

} // namespace
} // namespace tamsirel_juce
