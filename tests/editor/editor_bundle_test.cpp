// The editor of the built bundle, loaded through dlopen as a Linux host
// loads it: the plug-in binary finds its description and bitmaps in the
// bundle, draws them at their frames, takes a drag, follows the zoom menu,
// and leaves the process when the host unloads it.
#include "editorsession.h"
#include "framecheck.h"
#include "testmain.h"

#include "bundlemodule.h"
#include "hostedplugin.h"

#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <gtest/gtest.h>

namespace edtest {
namespace {

using namespace Steinberg;

TEST (BundleEditor, OpensDrawsEditsZoomsAndUnloads)
{
	hostkit::BundleModule module;
	std::string error;
	ASSERT_TRUE (module.open (TAMSIREL_BUNDLE_DIR, error)) << error;
	const int descriptors = openDescriptorCount ();
	{
		IPtr<IPluginFactory> factory = owned (module.factory ());
		ASSERT_TRUE (factory);
		Vst::HostApplication hostContext;
		hostkit::HostedPlugin plugin;
		ASSERT_TRUE (plugin.create (*factory, &hostContext, error)) << error;
		ASSERT_TRUE (plugin.connect ());
		ASSERT_TRUE (plugin.mirrorState ());
		{
			EditorSession session (plugin.controller);
			OpenEditor editor = session.open (0, 0);
			ASSERT_TRUE (editor.view);
			EXPECT_EQ (editor.width, 600);
			EXPECT_EQ (editor.height, 150);
			session.settle (300);
			const auto grab = [&] { return session.grab (editor); };
			const auto wait = [&] { session.settle (50); };
			expectFramesSoon (grab, wait, 0.5, defaultIndexes (), TAMSIREL_RESOURCE_DIR, "bundle at 50 %");

			// A drag up on "650" (centre 277, 100 at 50 %) edits it in whole steps.
			session.host.moveTo (277, 100);
			session.host.buttonDown (1, 450);
			session.host.moveTo (277, 80);
			session.host.buttonUp (1);
			session.settle (200);
			ASSERT_GE (session.recorder.edits.size (), 3u);
			EXPECT_EQ (session.recorder.edits.front ().kind, Edit::Begin);
			EXPECT_EQ (session.recorder.edits.back ().kind, Edit::End);
			EXPECT_EQ (session.controller->getParamNormalized (6), 0.6);

			// The menu's last entry: 200 %.
			const std::size_t windows = session.host.children (session.host.rootWindow ()).size ();
			session.host.moveTo (72, 132);
			session.host.click (1, 450);
			ASSERT_TRUE (session.frame.runUntil (
			    [&] { return session.host.children (session.host.rootWindow ()).size () == windows + 1; }, 3000))
			    << "the list did not open";
			session.settle (100);
			session.host.moveTo (72, 137 + 6 * 16 + 8);
			session.host.click (1, 100);
			ASSERT_TRUE (session.frame.runUntil ([&] { return !session.frame.resizeRequests.empty (); }, 3000));
			ASSERT_EQ (session.frame.resizeRequests.size (), 1u);
			EXPECT_EQ (session.frame.resizeRequests[0].width, 2400);
			EXPECT_EQ (session.frame.resizeRequests[0].height, 600);
			editor.width = 2400;
			editor.height = 600;
			auto indexes = defaultIndexes ();
			indexes[6] = 12;
			expectFramesSoon (grab, wait, 2.0, indexes, TAMSIREL_RESOURCE_DIR, "bundle at 200 %");
			session.grab (editor).savePng (std::string (TAMSIREL_TEST_OUTPUT_DIR) + "/bundle_editor_200.png");

			session.close (editor);
			EXPECT_EQ (session.frame.eventHandlerCount (), 0u);
			EXPECT_EQ (session.frame.timerCount (), 0u);
			EXPECT_EQ (session.host.errors (), 0);
		}
		plugin.shutdown ();
	}
	EXPECT_EQ (openDescriptorCount (), descriptors) << "an X connection stayed open";
	const std::string binary = module.binary ();
	EXPECT_TRUE (module.close ());
	EXPECT_FALSE (hostkit::BundleModule::isLoaded (binary)) << "the module stayed in memory";
}

} // namespace
} // namespace edtest
