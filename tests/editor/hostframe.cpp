/*
 * Implements the test host's plug frame: queryInterface always hands out IPlugFrame and hands out
 * Linux::IRunLoop only when the frame was built to offer it. resizeView records each request,
 * forwards it to `onResize` and then to the view. Registrations fill the `eventHandlers` and
 * `timers` vectors, and runOnce works through them: it polls the registered descriptors, then
 * fires the timers that are due. runFor and runUntil call runOnce against a deadline on the
 * caller's thread, so handlers run only inside those calls.
 */
#include "hostframe.h"

#include <algorithm>
#include <poll.h>

namespace edtest {

using namespace Steinberg;

HostFrame::~HostFrame () = default;

tresult PLUGIN_API HostFrame::queryInterface (const TUID iid, void** object)
{
	// FUnknown is answered with the IPlugFrame base. The addRef here must be matched by the
	// caller's release, which is why the tests expect referenceCount to return to 1.
	if (FUnknownPrivate::iidEqual (iid, IPlugFrame::iid) || FUnknownPrivate::iidEqual (iid, FUnknown::iid))
	{
		addRef ();
		*object = static_cast<IPlugFrame*> (this);
		return kResultOk;
	}
	// A frame built with `offerRunLoop` false answers kNoInterface here, so a plug-in sees a frame
	// without a run loop.
	if (withRunLoop && FUnknownPrivate::iidEqual (iid, Linux::IRunLoop::iid))
	{
		addRef ();
		*object = static_cast<Linux::IRunLoop*> (this);
		return kResultOk;
	}
	*object = nullptr;
	return kNoInterface;
}

tresult PLUGIN_API HostFrame::resizeView (IPlugView* view, ViewRect* newSize)
{
	if (!view || !newSize)
		return kInvalidArgument;
	// The request is logged before onSize runs, so it shows up even when the view refuses it. The
	// view's result is what the plug-in gets back.
	resizeRequests.push_back ({view, newSize->getWidth (), newSize->getHeight ()});
	if (onResize)
		onResize (view, newSize->getWidth (), newSize->getHeight ());
	return view->onSize (newSize);
}

tresult PLUGIN_API HostFrame::registerEventHandler (Linux::IEventHandler* handler, Linux::FileDescriptor fd)
{
	if (!handler || fd < 0)
		return kInvalidArgument;
	// Duplicates are not checked: a handler registered twice gets two entries, and
	// unregisterEventHandler removes only the first match.
	eventHandlers.push_back ({handler, fd});
	return kResultOk;
}

tresult PLUGIN_API HostFrame::unregisterEventHandler (Linux::IEventHandler* handler)
{
	const auto found = std::find_if (eventHandlers.begin (), eventHandlers.end (),
	                                 [&] (const EventEntry& entry) { return entry.handler == handler; });
	if (found == eventHandlers.end ())
		return kInvalidArgument;
	eventHandlers.erase (found);
	return kResultOk;
}

tresult PLUGIN_API HostFrame::registerTimer (Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds)
{
	if (!handler || milliseconds == 0)
		return kInvalidArgument;
	const std::chrono::milliseconds period (milliseconds);
	// The first tick falls one period after registration: a 20 ms timer registered at t is first
	// due at t+20.
	timers.push_back ({handler, period, Clock::now () + period});
	return kResultOk;
}

tresult PLUGIN_API HostFrame::unregisterTimer (Linux::ITimerHandler* handler)
{
	const auto found = std::find_if (timers.begin (), timers.end (),
	                                 [&] (const TimerEntry& entry) { return entry.handler == handler; });
	if (found == timers.end ())
		return kInvalidArgument;
	timers.erase (found);
	return kResultOk;
}

void HostFrame::runOnce (Clock::time_point deadline)
{
	// The wait ends at the caller's deadline or at the earliest timer due time, whichever comes
	// first.
	auto wakeUp = deadline;
	for (const auto& timer : timers)
		wakeUp = std::min (wakeUp, timer.due);
	std::vector<pollfd> fds;
	for (const auto& entry : eventHandlers)
		fds.push_back ({entry.fd, POLLIN, 0});
	// A negative wait is clamped to 0, so overdue timers make poll return at once. A timer due 3
	// ms ago gives -3, which becomes 0. With no descriptors, poll simply sleeps for the wait.
	const auto wait = std::chrono::duration_cast<std::chrono::milliseconds> (wakeUp - Clock::now ()).count ();
	poll (fds.data (), fds.size (), static_cast<int> (std::max<long long> (0, wait)));
	// Handlers may register or unregister others: call from copies, and only
	// those still registered.
	for (const auto& ready : fds)
	{
		// A hang-up or error also counts as ready, so a handler learns that its descriptor's
		// connection has closed.
		if (!(ready.revents & (POLLIN | POLLHUP | POLLERR)))
			continue;
		for (auto entry : std::vector<EventEntry> (eventHandlers))
			if (entry.fd == ready.fd &&
			    std::any_of (eventHandlers.begin (), eventHandlers.end (),
			                 [&] (const EventEntry& e) { return e.handler == entry.handler; }))
				entry.handler->onFDIsSet (entry.fd);
	}
	// `now` is taken once, after poll, and every timer in this pass is compared against that one
	// instant.
	const auto now = Clock::now ();
	for (auto timer : std::vector<TimerEntry> (timers))
	{
		if (timer.due > now)
			continue;
		const auto found = std::find_if (timers.begin (), timers.end (),
		                                 [&] (const TimerEntry& e) { return e.handler == timer.handler; });
		if (found == timers.end ())
			continue;
		// The next due time counts from `now`, not from the old due time, so a late timer fires
		// once rather than catching up. It is set before onTimer because the call may erase
		// entries and invalidate `found`.
		found->due = now + found->period;
		timer.handler->onTimer ();
	}
}

void HostFrame::runFor (int milliseconds)
{
	const auto deadline = Clock::now () + std::chrono::milliseconds (milliseconds);
	// Each runOnce waits no longer than `deadline`, so the loop ends shortly after it.
	while (Clock::now () < deadline)
		runOnce (deadline);
}

bool HostFrame::runUntil (const std::function<bool ()>& done, int milliseconds)
{
	const auto deadline = Clock::now () + std::chrono::milliseconds (milliseconds);
	while (!done ())
	{
		// `done` is checked before the clock, so a condition that already holds returns true even
		// with a zero budget.
		if (Clock::now () >= deadline)
			return false;
		// Each pass waits at most 10 ms, so `done` is re-checked at least that often even when no
		// event arrives.
		runOnce (std::min (deadline, Clock::now () + std::chrono::milliseconds (10)));
	}
	return true;
}

} // namespace edtest
