// What a host gives an editor: a plug frame that answers resizeView as hosts
// do (by calling onSize), a component handler that records the edits, and a
// platform-window factory that hands the editor a recording window.
#pragma once

#include "editor/vst3/vst3editor.h"
#include "editor_test_doubles.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <memory>
#include <string>
#include <vector>

namespace mirvant::editor::test {

// Answers queryInterface for one interface, counts nothing: the tests own it.
#define TAMSIREL_TEST_UNKNOWN(Interface)                                                                        \
	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID asked, void** obj) override             \
	{                                                                                                          \
		if (Steinberg::FUnknownPrivate::iidEqual (asked, Interface::iid) ||                                    \
		    Steinberg::FUnknownPrivate::iidEqual (asked, Steinberg::FUnknown::iid))                           \
		{                                                                                                      \
			*obj = static_cast<Interface*> (this);                                                             \
			return Steinberg::kResultOk;                                                                       \
		}                                                                                                      \
		*obj = nullptr;                                                                                        \
		return Steinberg::kNoInterface;                                                                        \
	}                                                                                                          \
	Steinberg::uint32 PLUGIN_API addRef () override { return 1; }                                              \
	Steinberg::uint32 PLUGIN_API release () override { return 1; }

// resizeView records the request, then calls onSize on the same view before returning. The view
// therefore gets its new size at once, and requests keeps the order of the calls.
class FakePlugFrame : public Steinberg::IPlugFrame
{
public:
	Steinberg::tresult PLUGIN_API resizeView (Steinberg::IPlugView* view, Steinberg::ViewRect* size) override
	{
		requests.push_back (*size);
		return view->onSize (size);
	}
	// addRef and release both return 1 and free nothing, so the test must keep this frame alive
	// for as long as any view holds it.
	TAMSIREL_TEST_UNKNOWN (Steinberg::IPlugFrame)

	std::vector<Steinberg::ViewRect> requests;
};

// beginEdit, performEdit and endEdit are recorded into edits in the order they are called. Each
// becomes an Edit, with the ID cast to ParameterId.
class RecordingHandler : public Steinberg::Vst::IComponentHandler
{
public:
	Steinberg::tresult PLUGIN_API beginEdit (Steinberg::Vst::ParamID id) override
	{
		edits.push_back (begin (static_cast<ParameterId> (id)));
		return Steinberg::kResultOk;
	}
	Steinberg::tresult PLUGIN_API performEdit (Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value) override
	{
		edits.push_back (perform (static_cast<ParameterId> (id), value));
		return Steinberg::kResultOk;
	}
	Steinberg::tresult PLUGIN_API endEdit (Steinberg::Vst::ParamID id) override
	{
		edits.push_back (end (static_cast<ParameterId> (id)));
		return Steinberg::kResultOk;
	}
	// restartComponent succeeds but is not recorded.
	Steinberg::tresult PLUGIN_API restartComponent (Steinberg::int32) override { return Steinberg::kResultOk; }
	TAMSIREL_TEST_UNKNOWN (Steinberg::Vst::IComponentHandler)

	std::vector<Edit> edits;
};

// Every editor opened while it lives gets a window that reports to `log`
// (which outlives the windows, so what a closed editor did can be checked).
class InjectedWindows
{
public:
	// One record is kept per call to create, refused calls included.
	struct Opening
	{
		void* parent;
		std::string type;
		Steinberg::IPlugFrame* frame;
		int width, height;
	};

	// The factory is installed through a static VST3Editor setter, so it applies to the whole
	// process, and the destructor replaces it with an empty one. Two overlapping instances would
	// therefore undo each other.
	InjectedWindows ()
	{
		PlatformWindowFactory factory;
		factory.isTypeSupported = [] (Steinberg::FIDString type) {
			// Only the X11 embed window type is reported as supported.
			return std::string (type) == Steinberg::kPlatformTypeX11EmbedWindowID;
		};
		factory.create = [this] (void* parent, Steinberg::FIDString type, Steinberg::IPlugFrame* frame,
		                         PlatformWindowClient& windowClient, int width, int height)
		    -> std::unique_ptr<PlatformWindow> {
			// The opening is recorded before refuse is checked, so refused openings still appear
			// in openings.
			openings.push_back ({parent, type, frame, width, height});
			// When refuse is set, create returns null and leaves client and open unchanged.
			if (refuse)
				return nullptr;
			// Keeps the client of the latest window created, so a test can drive input into it.
			client = &windowClient;
			// open counts live windows: each Proxy's destructor decrements it.
			++open;
			// Each window is a Proxy that holds a reference to this object, so InjectedWindows
			// must outlive every window it hands out.
			return std::make_unique<Proxy> (*this);
		};
		VST3Editor::setPlatformWindowFactory (std::move (factory));
	}
	~InjectedWindows () { VST3Editor::setPlatformWindowFactory ({}); }

	// All windows share this log, so the calls made by successive windows build up in one record.
	FakeWindow log;
	std::vector<Opening> openings;
	PlatformWindowClient* client = nullptr;
	int open = 0;
	// Set this before opening an editor to make create fail.
	bool refuse = false;

private:
	// Passes each PlatformWindow call on to log unchanged; the popup callback is moved along with
	// it.
	class Proxy : public PlatformWindow
	{
	public:
		explicit Proxy (InjectedWindows& owner) : windows (owner) {}
		~Proxy () override { --windows.open; }
		void setSize (int w, int h) override { windows.log.setSize (w, h); }
		void invalidate (const PixelRect& rect) override { windows.log.invalidate (rect); }
		void startTimer (int period) override { windows.log.startTimer (period); }
		void stopTimer () override { windows.log.stopTimer (); }
		void setMouseCapture (bool captured) override { windows.log.setMouseCapture (captured); }
		void popupList (const std::vector<std::string>& entries, int marked, const PixelRect& anchor,
		                std::function<void (int)> chosen) override
		{
			windows.log.popupList (entries, marked, anchor, std::move (chosen));
		}
		void closePopup () override { windows.log.closePopup (); }

	private:
		InjectedWindows& windows;
	};
};

// Returns the view's size by value. The result of getSize is not looked at, so the rect holds
// whatever getSize wrote into it.
inline Steinberg::ViewRect sizeOf (Steinberg::IPlugView& view)
{
	Steinberg::ViewRect rect;
	view.getSize (&rect);
	return rect;
}

} // namespace mirvant::editor::test

// Found by argument lookup, so the tests can compare and print view sizes.
namespace Steinberg {

// All four edges are compared, so rects of equal size at different positions are unequal.
inline bool operator== (const Steinberg::ViewRect& a, const Steinberg::ViewRect& b)
{
	return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline std::ostream& operator<< (std::ostream& out, const Steinberg::ViewRect& rect)
{
	// Prints left, top, right and bottom, so gtest can show mismatched rects.
	return out << "{" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << "}";
}

} // namespace Steinberg
