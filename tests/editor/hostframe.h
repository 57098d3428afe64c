// The host side of an open editor as a Linux host offers it: an IPlugFrame
// that answers Linux::IRunLoop with a poll loop over the registered file
// descriptors and timers, and that records and applies resizeView. The loop
// runs only when a test asks it to (runFor / runUntil), on the test's thread.
#pragma once

#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/gui/iplugview.h"

#include <chrono>
#include <functional>
#include <vector>

namespace edtest {

class HostFrame : public Steinberg::IPlugFrame, public Steinberg::Linux::IRunLoop
{
public:
	explicit HostFrame (bool offerRunLoop = true) : withRunLoop (offerRunLoop) {}
	virtual ~HostFrame ();

	// IPlugFrame: records the request, applies it to the view (onSize) and
	// to the host's window through `onResize`.
	Steinberg::tresult PLUGIN_API resizeView (Steinberg::IPlugView* view, Steinberg::ViewRect* newSize) override;

	// Linux::IRunLoop
	Steinberg::tresult PLUGIN_API registerEventHandler (Steinberg::Linux::IEventHandler* handler,
	                                                    Steinberg::Linux::FileDescriptor fd) override;
	Steinberg::tresult PLUGIN_API unregisterEventHandler (Steinberg::Linux::IEventHandler* handler) override;
	Steinberg::tresult PLUGIN_API registerTimer (Steinberg::Linux::ITimerHandler* handler,
	                                             Steinberg::Linux::TimerInterval milliseconds) override;
	Steinberg::tresult PLUGIN_API unregisterTimer (Steinberg::Linux::ITimerHandler* handler) override;

	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** object) override;
	// Lives on the test's stack: counting is done, freeing is not.
	Steinberg::uint32 PLUGIN_API addRef () override { return ++references; }
	Steinberg::uint32 PLUGIN_API release () override { return --references; }

	// Runs the loop for this long, calling handlers as a host would.
	void runFor (int milliseconds);
	// Runs the loop until `done` holds or the time is up; whether it held.
	bool runUntil (const std::function<bool ()>& done, int milliseconds);

	std::size_t eventHandlerCount () const { return eventHandlers.size (); }
	std::size_t timerCount () const { return timers.size (); }
	Steinberg::uint32 referenceCount () const { return references; }

	struct ResizeRequest
	{
		Steinberg::IPlugView* view;
		int width;
		int height;
	};
	std::vector<ResizeRequest> resizeRequests;
	// The host's window follows the view (one frame may serve several views).
	std::function<void (Steinberg::IPlugView* view, int width, int height)> onResize;

private:
	using Clock = std::chrono::steady_clock;
	struct EventEntry
	{
		Steinberg::IPtr<Steinberg::Linux::IEventHandler> handler;
		int fd;
	};
	struct TimerEntry
	{
		Steinberg::IPtr<Steinberg::Linux::ITimerHandler> handler;
		std::chrono::milliseconds period;
		Clock::time_point due;
	};
	void runOnce (Clock::time_point deadline);

	bool withRunLoop;
	Steinberg::uint32 references = 1;
	std::vector<EventEntry> eventHandlers;
	std::vector<TimerEntry> timers;
};

} // namespace edtest
