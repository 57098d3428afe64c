// The built Windows module's editor in a host of the project's own, under
// Wine and Xvfb: the host loads the module, attaches the controller's editor
// to its window and clicks it as a user would.
#include "audiothread.h"
#include "bundle_fixture.h"
#include "messageloop.h"

#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace Steinberg;
using messageloop::pump;

namespace {

struct Edit
{
	char kind; // 'b'egin, 'p'erform, 'e'nd
	Vst::ParamID id;
	double value;
	bool operator== (const Edit& other) const
	{
		return kind == other.kind && id == other.id && value == other.value;
	}
};

// Neither counts references: the test owns them and outlives every editor.
#define TEST_UNKNOWN(Interface)                                                                                    \
	tresult PLUGIN_API queryInterface (const TUID asked, void** obj) override                                      \
	{                                                                                                              \
		if (FUnknownPrivate::iidEqual (asked, Interface::iid) || FUnknownPrivate::iidEqual (asked, FUnknown::iid)) \
		{                                                                                                          \
			*obj = static_cast<Interface*> (this);                                                                 \
			return kResultOk;                                                                                      \
		}                                                                                                          \
		*obj = nullptr;                                                                                            \
		return kNoInterface;                                                                                       \
	}                                                                                                              \
	uint32 PLUGIN_API addRef () override { return 1; }                                                             \
	uint32 PLUGIN_API release () override { return 1; }

class RecordingHandler : public Vst::IComponentHandler
{
public:
	tresult PLUGIN_API beginEdit (Vst::ParamID id) override { return record ({'b', id, 0.0}); }
	tresult PLUGIN_API performEdit (Vst::ParamID id, Vst::ParamValue value) override
	{
		return record ({'p', id, value});
	}
	tresult PLUGIN_API endEdit (Vst::ParamID id) override { return record ({'e', id, 0.0}); }
	tresult PLUGIN_API restartComponent (int32) override { return kResultOk; }
	TEST_UNKNOWN (Vst::IComponentHandler)

	std::vector<Edit> edits;

private:
	tresult record (const Edit& edit)
	{
		edits.push_back (edit);
		return kResultOk;
	}
};

// Answers resizeView as hosts do: the view gets its new size through onSize.
class HostFrame : public IPlugFrame
{
public:
	tresult PLUGIN_API resizeView (IPlugView* view, ViewRect* size) override
	{
		requests.push_back (*size);
		return view->onSize (size);
	}
	TEST_UNKNOWN (IPlugFrame)

	std::vector<ViewRect> requests;
};

SIZE clientSize (HWND window)
{
	RECT area {};
	GetClientRect (window, &area);
	return {area.right, area.bottom};
}

class EditorInHost : public tamsirel_test::LoadedBundle
{
protected:
	void SetUp () override
	{
		LoadedBundle::SetUp ();
		ASSERT_NO_FATAL_FAILURE (createPlugin (plugin));
		plugin.controller->setComponentHandler (&handler);
		WNDCLASSW windowClass {};
		windowClass.lpfnWndProc = DefWindowProcW;
		windowClass.hInstance = GetModuleHandleW (nullptr);
		windowClass.lpszClassName = L"EditorHostWindow";
		RegisterClassW (&windowClass);
		parent = CreateWindowExW (0, L"EditorHostWindow", L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1000, 700,
		                          nullptr, nullptr, GetModuleHandleW (nullptr), nullptr);
		ASSERT_NE (parent, nullptr);
	}

	void TearDown () override
	{
		if (parent)
			DestroyWindow (parent);
		plugin.controller->setComponentHandler (nullptr);
		plugin.shutdown ();
		LoadedBundle::TearDown ();
	}

	IPtr<IPlugView> openEditor (HostFrame& frame, HWND into)
	{
		IPtr<IPlugView> view = owned (plugin.controller->createView (Vst::ViewType::kEditor));
		EXPECT_TRUE (view);
		if (!view)
			return view;
		EXPECT_EQ (view->isPlatformTypeSupported (kPlatformTypeHWND), kResultTrue);
		EXPECT_EQ (view->setFrame (&frame), kResultOk);
		EXPECT_EQ (view->attached (into, kPlatformTypeHWND), kResultOk);
		return view;
	}

	// A click at a point of the description at the editor's opening zoom.
	static void click (HWND editor, double x, double y)
	{
		const LPARAM at = MAKELPARAM (static_cast<int> (x * 0.5), static_cast<int> (y * 0.5));
		PostMessageW (editor, WM_LBUTTONDOWN, MK_LBUTTON, at);
		PostMessageW (editor, WM_LBUTTONUP, 0, at);
	}

	hostkit::HostedPlugin plugin;
	RecordingHandler handler;
	HWND parent = nullptr;
};

TEST_F (EditorInHost, OpensAt600By150AsAChildOfTheHostsWindow)
{
	HostFrame frame;
	IPtr<IPlugView> view = owned (plugin.controller->createView (Vst::ViewType::kEditor));
	ASSERT_TRUE (view);
	ViewRect size;
	ASSERT_EQ (view->getSize (&size), kResultOk);
	EXPECT_EQ (size.getWidth (), 600);
	EXPECT_EQ (size.getHeight (), 150);
	EXPECT_NE (view->isPlatformTypeSupported (kPlatformTypeX11EmbedWindowID), kResultTrue);
	EXPECT_NE (view->attached (parent, kPlatformTypeX11EmbedWindowID), kResultOk);
	EXPECT_EQ (GetWindow (parent, GW_CHILD), nullptr);

	view->setFrame (&frame);
	ASSERT_EQ (view->attached (parent, kPlatformTypeHWND), kResultOk);
	const HWND editor = GetWindow (parent, GW_CHILD);
	ASSERT_NE (editor, nullptr);
	EXPECT_TRUE (IsWindowVisible (editor));
	EXPECT_EQ (clientSize (editor).cx, 600);
	EXPECT_EQ (clientSize (editor).cy, 150);
	pump (300); // it paints and its timer runs
	EXPECT_EQ (view->removed (), kResultOk);
	EXPECT_FALSE (IsWindow (editor));
	view->setFrame (nullptr);
}

TEST_F (EditorInHost, TheShippedModuleEmbedsNoFont)
{
	// Its editor asks only for Arial, a system font: the module carries no
	// RCDATA "PretendardRegular" for the embedded font collection.
	const std::string& binary = module.binary ();
	const HMODULE loaded = GetModuleHandleW (std::wstring (binary.begin (), binary.end ()).c_str ());
	ASSERT_NE (loaded, nullptr);
	EXPECT_EQ (FindResourceW (loaded, L"PretendardRegular", MAKEINTRESOURCEW (10) /* RT_RCDATA */), nullptr);
	EXPECT_NE (FindResourceW (loaded, L"TMSL_EDITOR.UIDESC", L"DATA"), nullptr);
}

TEST_F (EditorInHost, BypassClickAndZoomChoiceReachTheComponentHandler)
{
	HostFrame frame;
	IPtr<IPlugView> view = openEditor (frame, parent);
	ASSERT_TRUE (view);
	const HWND editor = GetWindow (parent, GW_CHILD);
	ASSERT_NE (editor, nullptr);
	pump (100);

	// The bypass switch: origin 103, 170, size 100 x 100.
	click (editor, 153, 200);
	pump (150);
	EXPECT_EQ (handler.edits, (std::vector<Edit> {{'b', 0, 0.0}, {'p', 0, 1.0}, {'e', 0, 0.0}}));
	EXPECT_EQ (plugin.controller->getParamNormalized (0), 1.0);

	// The zoom menu (origin 114, 254, size 60 x 20) lists seven entries,
	// none checked: the description gives it no check mark. "200%" is the last.
	handler.edits.clear ();
	std::string checks;
	{
		messageloop::MenuWatch watch;
		messageloop::duringMenu () = [&] (HWND menuWindow) {
			checks = messageloop::checkStates (messageloop::menuOf (menuWindow));
			messageloop::chooseFromKeyboard (menuWindow, 6);
		};
		click (editor, 144, 264);
		pump (1500);
	}
	EXPECT_EQ (checks, "-------");
	ASSERT_FALSE (handler.edits.empty ());
	EXPECT_EQ (handler.edits.front (), (Edit {'b', 1, 0.0}));
	EXPECT_EQ (handler.edits.back (), (Edit {'e', 1, 0.0}));
	EXPECT_NE (std::find (handler.edits.begin (), handler.edits.end (), Edit {'p', 1, 1.0}), handler.edits.end ());
	// The editor follows its own choice: 200 % asks the host for 2400 x 600.
	ASSERT_FALSE (frame.requests.empty ());
	EXPECT_EQ (frame.requests.back ().getWidth (), 2400);
	EXPECT_EQ (frame.requests.back ().getHeight (), 600);
	EXPECT_EQ (clientSize (editor).cx, 2400);
	EXPECT_EQ (clientSize (editor).cy, 600);
	view->removed ();
}

TEST_F (EditorInHost, ZoomSetByTheHostRescalesEveryOpenEditor)
{
	HostFrame frames[2];
	IPtr<IPlugView> views[2] = {openEditor (frames[0], parent), openEditor (frames[1], parent)};
	ASSERT_TRUE (views[0] && views[1]);
	pump (100);
	const struct
	{
		double value;
		int width, height;
	} steps[] = {{1.0, 2400, 600}, {4.0 / 6.0, 1800, 450}, {0.0, 600, 150}};
	for (const auto& step : steps)
	{
		plugin.controller->setParamNormalized (1, step.value);
		for (const HostFrame& frame : frames)
		{
			ASSERT_FALSE (frame.requests.empty ());
			EXPECT_EQ (frame.requests.back ().getWidth (), step.width);
			EXPECT_EQ (frame.requests.back ().getHeight (), step.height);
		}
		for (HWND editor = GetWindow (parent, GW_CHILD); editor; editor = GetWindow (editor, GW_HWNDNEXT))
			EXPECT_EQ (clientSize (editor).cx, step.width);
		pump (50);
	}
	EXPECT_EQ (frames[0].requests.size (), 3u);
	for (auto& view : views)
		view->removed ();
}

TEST_F (EditorInHost, OpensAndClosesAHundredTimes)
{
	for (int i = 0; i < 100; ++i)
	{
		HostFrame frame;
		IPtr<IPlugView> view = openEditor (frame, parent);
		ASSERT_TRUE (view);
		pump (i % 10 == 0 ? 50 : 2);
		ASSERT_EQ (view->removed (), kResultOk);
		view->setFrame (nullptr);
		ASSERT_EQ (GetWindow (parent, GW_CHILD), nullptr) << "cycle " << i;
	}
}

// The editor opened, dragged, zoomed and closed thirty times while the
// processor runs on an audio thread of its own with automation arriving:
// the audio goes on through every opening, drag and zoom and stays finite.
TEST_F (EditorInHost, OpensDragsZoomsAndClosesWhileAudioRuns)
{
	ASSERT_TRUE (plugin.arrangeBuses (Vst::SpeakerArr::kStereo));
	ASSERT_TRUE (plugin.start (48000.0, Vst::kSample32, tamsirel_test::AudioThread::kMaxBlock));
	tamsirel_test::AudioThread audio (*plugin.processor);
	// Runs the thread's messages until the audio thread has made `blocks` more blocks.
	const auto audioMoves = [&] (long blocks) {
		const long from = audio.blocks.load ();
		const DWORD start = GetTickCount ();
		while (audio.blocks.load () < from + blocks)
		{
			if (GetTickCount () - start > 10000)
				return false;
			pump (5);
		}
		return true;
	};
	std::size_t performs = 0;
	for (int cycle = 0; cycle < 30; ++cycle)
	{
		HostFrame frame;
		IPtr<IPlugView> view = openEditor (frame, parent);
		ASSERT_TRUE (view);
		const HWND editor = GetWindow (parent, GW_CHILD);
		ASSERT_NE (editor, nullptr);
		pump (cycle % 10 == 0 ? 50 : 2);
		ASSERT_TRUE (audioMoves (2)) << "the audio stopped while the editor opened, cycle " << cycle;

		// A drag on "650" (centre 277, 100 at 50 %), up in one cycle and down
		// in the next, held while the audio goes on.
		const int direction = cycle % 2 == 0 ? -1 : 1;
		PostMessageW (editor, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM (277, 100));
		PostMessageW (editor, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM (277, 100 + direction * 10));
		ASSERT_TRUE (audioMoves (2)) << "the audio stopped during a drag, cycle " << cycle;
		PostMessageW (editor, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM (277, 100 + direction * (20 + cycle % 3 * 10)));
		PostMessageW (editor, WM_LBUTTONUP, 0, MAKELPARAM (277, 100 + direction * (20 + cycle % 3 * 10)));
		pump (20);
		// The host passes the user's edits on to the audio thread.
		for (const Edit& e : handler.edits)
			if (e.kind == 'p' && e.id == mirvant::kParam650)
			{
				audio.edited650.store (e.value);
				++performs;
			}
		handler.edits.clear ();

		// Automation shown in the open editor, and a new zoom (75 % to 200 %,
		// never the last one's) that the open editor follows.
		plugin.controller->setParamNormalized (mirvant::kParam160, static_cast<double> (cycle % 21) / 20.0);
		const int zoomStep = 1 + cycle % 6;
		plugin.controller->setParamNormalized (mirvant::kParamZoom, static_cast<double> (zoomStep) / 6.0);
		ASSERT_FALSE (frame.requests.empty ()) << "cycle " << cycle;
		EXPECT_EQ (frame.requests.back ().getWidth (), 600 + 300 * zoomStep) << "cycle " << cycle;
		pump (cycle % 10 == 0 ? 50 : 2);
		ASSERT_TRUE (audioMoves (2)) << "the audio stopped while the editor zoomed, cycle " << cycle;

		ASSERT_EQ (view->removed (), kResultOk);
		view->setFrame (nullptr);
		ASSERT_EQ (GetWindow (parent, GW_CHILD), nullptr) << "cycle " << cycle;
	}
	audio.stop ();
	std::printf ("%ld blocks processed beside 30 editors, %zu edits of the knob passed on\n", audio.blocks.load (),
	             performs);
	EXPECT_GT (performs, 0u) << "no drag reached the knob";
	EXPECT_GT (audio.blocks.load (), 180);
	EXPECT_EQ (audio.refused.load (), 0);
	EXPECT_EQ (audio.nonFinite.load (), 0) << "blocks with a sample that is not finite";
	plugin.stop ();
}

} // namespace
