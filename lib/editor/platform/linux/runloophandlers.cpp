/*
 * Implements reference counting and interface lookup for RunLoopHandler, so the host can hold one
 * object as either an event handler or a timer handler, and the object deletes itself on its last
 * release.
 */
#include "editor/platform/linux/runloophandlers.h"

namespace mirvant::editor {

using namespace Steinberg;

tresult PLUGIN_API RunLoopHandler::queryInterface (const TUID iid, void** object)
{
	if (FUnknownPrivate::iidEqual (iid, Linux::IEventHandler::iid) || FUnknownPrivate::iidEqual (iid, FUnknown::iid))
	{
		addRef ();
		*object = static_cast<Linux::IEventHandler*> (this);
		return kResultOk;
	}
	if (FUnknownPrivate::iidEqual (iid, Linux::ITimerHandler::iid))
	{
		addRef ();
		*object = static_cast<Linux::ITimerHandler*> (this);
		return kResultOk;
	}
	*object = nullptr;
	return kNoInterface;
}

uint32 PLUGIN_API RunLoopHandler::release ()
{
	const uint32 left = --references;
	if (left == 0)
		delete this;
	return left;
}

} // namespace mirvant::editor
