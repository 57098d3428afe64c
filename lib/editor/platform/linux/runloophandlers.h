// The objects an editor window hands to the host's Linux::IRunLoop: one
// event handler for the X connection's file descriptor and one per timer.
// The host may keep its reference after the window closed, so the window
// detaches them (the call then does nothing) before it lets them go.
#pragma once

#include "pluginterfaces/gui/iplugview.h"

#include <atomic>
#include <functional>

namespace mirvant::editor {

class RunLoopHandler : public Steinberg::Linux::IEventHandler, public Steinberg::Linux::ITimerHandler
{
public:
	explicit RunLoopHandler (std::function<void ()> callback) : call (std::move (callback)) {}
	RunLoopHandler (const RunLoopHandler&) = delete;
	RunLoopHandler& operator= (const RunLoopHandler&) = delete;

	void detach () { call = nullptr; }

	void PLUGIN_API onFDIsSet (Steinberg::Linux::FileDescriptor) override { fire (); }
	void PLUGIN_API onTimer () override { fire (); }

	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** object) override;
	Steinberg::uint32 PLUGIN_API addRef () override { return ++references; }
	Steinberg::uint32 PLUGIN_API release () override;

private:
	virtual ~RunLoopHandler () = default;
	void fire ()
	{
		// The callback may detach this handler; keep it alive meanwhile.
		if (!call)
			return;
		addRef ();
		auto callback = call;
		callback ();
		release ();
	}

	std::function<void ()> call;
	std::atomic<Steinberg::uint32> references {1};
};

} // namespace mirvant::editor
