// A PlatformWindowClient of the tests' own: records what the window tells
// it and paints what the test asks for.
#pragma once

#include "editor/platform/platformwindow.h"

#include <functional>
#include <vector>

namespace edtest {

// One record per client callback. `mouse` is empty for focus events, and `steps` is set only for
// Wheel.
struct ClientEvent
{
	enum Kind
	{
		Down,
		Move,
		Up,
		DoubleClick,
		Wheel,
		FocusIn,
		FocusOut,
	};
	Kind kind;
	mirvant::editor::MouseEvent mouse;
	double steps = 0.0;
};

// Each callback appends to `events` in arrival order. The optional hooks run after the record is
// made, so a hook sees its own event already in the list and may act on the window, even closing
// it.
class RecordingClient : public mirvant::editor::PlatformWindowClient
{
public:
	// Every dirty rectangle is kept, whether or not `draw` is set. Without `draw` nothing is
	// painted.
	void onPaint (mirvant::editor::Painter& painter, const mirvant::editor::PixelRect& dirty) override
	{
		paints.push_back (dirty);
		if (draw)
			draw (painter, dirty);
	}
	void onMouseDown (const mirvant::editor::MouseEvent& e) override
	{
		events.push_back ({ClientEvent::Down, e});
		if (onDown)
			onDown (e);
	}
	void onMouseMove (const mirvant::editor::MouseEvent& e) override { events.push_back ({ClientEvent::Move, e}); }
	void onMouseUp (const mirvant::editor::MouseEvent& e) override
	{
		events.push_back ({ClientEvent::Up, e});
		if (onUp)
			onUp (e);
	}
	void onDoubleClick (const mirvant::editor::MouseEvent& e) override
	{
		events.push_back ({ClientEvent::DoubleClick, e});
	}
	void onMouseWheel (const mirvant::editor::MouseEvent& e, double steps) override
	{
		events.push_back ({ClientEvent::Wheel, e, steps});
	}
	void onFocus (bool focused) override
	{
		events.push_back ({focused ? ClientEvent::FocusIn : ClientEvent::FocusOut, {}});
	}
	// Timer ticks are only counted, not stored in `events`.
	void onTimer () override { ++timerCalls; }

	// Counts the records of one kind, for checks that do not depend on the order of events.
	std::size_t count (ClientEvent::Kind kind) const
	{
		std::size_t n = 0;
		for (const auto& e : events)
			n += e.kind == kind;
		return n;
	}

	std::vector<mirvant::editor::PixelRect> paints;
	std::vector<ClientEvent> events;
	int timerCalls = 0;
	// Test-supplied painting, called with the painter for each paint request.
	std::function<void (mirvant::editor::Painter&, const mirvant::editor::PixelRect&)> draw;
	std::function<void (const mirvant::editor::MouseEvent&)> onDown;
	std::function<void (const mirvant::editor::MouseEvent&)> onUp;
};

} // namespace edtest
