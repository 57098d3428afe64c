// The built bundle's editor opened and closed while its processor runs on
// an audio thread of its own, as in a host: blocks of any size with
// automation arriving on that thread (and the editor's own edits passed on
// to it, as a host passes them), while the UI thread opens the editor,
// drags a knob, zooms and closes it again. The audio thread must keep going
// through all of it: the editor shares no lock with the processor.
#include "editorsession.h"
#include "testmain.h"

#include "audiothread.h"
#include "bundle_fixture.h"
#include "tamsirelids.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace edtest {
namespace {

using namespace Steinberg;

using EditorBesideAudio = tamsirel_test::LoadedBundle;

TEST_F (EditorBesideAudio, OpensDragsZoomsAndClosesWhileAudioRuns)
{
	hostkit::HostedPlugin plugin;
	ASSERT_NO_FATAL_FAILURE (createPlugin (plugin));
	ASSERT_TRUE (plugin.arrangeBuses (Vst::SpeakerArr::kStereo));
	ASSERT_TRUE (plugin.start (48000.0, Vst::kSample32, tamsirel_test::AudioThread::kMaxBlock));
	{
		tamsirel_test::AudioThread audio (*plugin.processor);
		EditorSession session (plugin.controller);
		const auto audioMoves = [&] (long blocks) {
			const long from = audio.blocks.load ();
			return session.frame.runUntil ([&] { return audio.blocks.load () >= from + blocks; }, 10000);
		};
		std::size_t performs = 0;
		for (int cycle = 0; cycle < 30; ++cycle)
		{
			// Every editor opens at 50 %, whatever the zoom of the last one.
			OpenEditor editor = session.open (0, 0);
			ASSERT_TRUE (editor.view) << "cycle " << cycle;
			EXPECT_EQ (editor.width, 600) << "cycle " << cycle;
			session.settle (cycle % 10 == 0 ? 100 : 5);
			ASSERT_TRUE (audioMoves (2)) << "the audio stopped while the editor opened, cycle " << cycle;

			// A drag on "650" (centre 277, 100), held while the audio goes on.
			const int x = 277;
			const int y = 100;
			session.host.moveTo (x, y);
			session.host.buttonDown (1);
			// Up in one cycle, down in the next, so the knob never rests at an end.
			const int direction = cycle % 2 == 0 ? -1 : 1;
			session.host.moveTo (x, y + direction * 10);
			ASSERT_TRUE (audioMoves (2)) << "the audio stopped during a drag, cycle " << cycle;
			session.host.moveTo (x, y + direction * (20 + cycle % 3 * 10));
			session.host.buttonUp (1);
			session.settle (20);
			// The host passes the user's edits on to the audio thread.
			for (const Edit& e : session.recorder.edits)
				if (e.kind == Edit::Perform && e.id == mirvant::kParam650)
				{
					audio.edited650.store (e.value);
					++performs;
				}
			session.recorder.edits.clear ();

			// Automation shown in the open editor, and a new zoom (75 % to
			// 200 %, never the last one's) that the open editor follows.
			session.controller->setParamNormalized (mirvant::kParam160, static_cast<double> (cycle % 21) / 20.0);
			const int zoomStep = 1 + cycle % 6;
			const int zoomedWidth = 600 + 300 * zoomStep;
			session.frame.resizeRequests.clear ();
			session.controller->setParamNormalized (mirvant::kParamZoom, static_cast<double> (zoomStep) / 6.0);
			ASSERT_TRUE (session.frame.runUntil (
			    [&] { return !session.frame.resizeRequests.empty () && session.frame.resizeRequests.back ().width == zoomedWidth; },
			    3000))
			    << "the editor did not zoom, cycle " << cycle;
			session.settle (cycle % 10 == 0 ? 100 : 5);
			ASSERT_TRUE (audioMoves (2)) << "the audio stopped while the editor zoomed, cycle " << cycle;

			session.close (editor);
			ASSERT_EQ (session.frame.eventHandlerCount (), 0u);
			ASSERT_EQ (session.frame.timerCount (), 0u);
		}
		EXPECT_GT (performs, 0u) << "no drag reached the knob";
		std::printf ("%ld blocks processed beside 30 editors, %zu edits of the knob passed on\n", audio.blocks.load (),
		             performs);
		EXPECT_EQ (session.host.errors (), 0);
		audio.stop ();
		EXPECT_GT (audio.blocks.load (), 180);
		EXPECT_EQ (audio.refused.load (), 0);
		EXPECT_EQ (audio.nonFinite.load (), 0) << "blocks with a sample that is not finite";
	}
	plugin.shutdown ();
}

} // namespace
} // namespace edtest
