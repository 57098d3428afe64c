// The top of an open editor's views: draws them at zoom x content scale,
// redraws only the controls whose value changed, routes the mouse to the
// control under it and turns gestures into parameter edits. It sees its
// window only through the platform seam, and its parameters only through
// ParameterAccess.
#pragma once

#include "editor/platform/platformwindow.h"
#include "editor/view/parameteraccess.h"
#include "editor/view/view.h"

#include <memory>
#include <vector>

namespace mirvant::editor {

class KnobView;
class OnOffButtonView;
class OptionMenuView;

class EditorFrame final : public PlatformWindowClient
{
public:
	// A drag over this many device pixels (at content scale 1) sweeps a knob
	// through its whole range; the distance grows with the content scale, so
	// it stays the same on the screen, and does not change with the zoom.
	static constexpr double kDragSweepPixels = 200.0;
	// Views drawn by the frame when there is no layout: an editor of this size
	// with nothing in it.
	static constexpr double kDefaultWidth = 1200.0;
	static constexpr double kDefaultHeight = 300.0;

	// `layout` may be null: an empty editor of kDefaultWidth x kDefaultHeight
	// points. The controls take range and value from `parameters` at once.
	EditorFrame (const ViewSpec* layout, ParameterAccess& parameters);
	~EditorFrame () override;
	EditorFrame (const EditorFrame&) = delete;
	EditorFrame& operator= (const EditorFrame&) = delete;

	// The editor's size in points.
	double width () const { return sizeInPoints.width; }
	double height () const { return sizeInPoints.height; }

	// Draws at zoom x contentScale device pixels per point; an open window is
	// resized and redrawn. Factors that are not positive and finite are ignored.
	void setScale (double zoom, double contentScale);
	double zoom () const { return zoomFactor; }
	double contentScale () const { return contentFactor; }
	double drawScale () const { return zoomFactor * contentFactor; }
	int pixelWidth () const;
	int pixelHeight () const;

	// Draws into `window` until close; the frame never owns its window.
	void open (PlatformWindow& window);
	// Ends a gesture still under way (so every begin has its end), closes a
	// popup and lets the window go.
	void close ();
	bool isOpen () const { return window != nullptr; }

	// A parameter's value changed elsewhere (automation, the host, another
	// editor): its controls follow, and only they are redrawn.
	void parameterChanged (ParameterId id, double normalized);
	// Every control reads range, default and value from its parameter again.
	void rebind ();
	// The IDs of the parameters the controls are bound to, each once.
	std::vector<ParameterId> boundParameters () const;

	// The control at a point in device pixels, or null.
	ControlView* controlAt (double x, double y) const;
	ContainerView* root () const { return rootView.get (); }

	// PlatformWindowClient
	void onPaint (Painter& painter, const PixelRect& dirty) override;
	void onMouseDown (const MouseEvent& event) override;
	void onMouseMove (const MouseEvent& event) override;
	void onMouseUp (const MouseEvent& event) override;
	// Stands for the second press of a double click, which the window reports
	// in place of a second onMouseDown: a knob returns to its default, the
	// switch and the menu take it as one more click.
	void onDoubleClick (const MouseEvent& event) override;
	void onMouseWheel (const MouseEvent& event, double steps) override;
	void onFocus (bool focused) override;
	void onTimer () override;

private:
	struct KnobDrag
	{
		KnobView* knob = nullptr;
		double anchorY = 0.0;     // device pixels
		double anchorValue = 0.0; // plain value at the anchor, not snapped
		bool fine = false;        // Shift held since the anchor
	};

	void startDrag (KnobView& knob, const MouseEvent& event);
	double dragValue (double y) const;
	void endDrag ();
	void openMenu (OptionMenuView& menu);
	void chooseMenuEntry (OptionMenuView& menu, int entry);
	// A whole gesture of one edit: begin, perform when the value changes, end.
	void editOnce (ControlView& control, double plain);
	// Sets the control's value; when it changed, redraws it and tells the parameter.
	void apply (ControlView& control, double plain);
	void invalidate (const View& view);

	ParameterAccess& parameters;
	std::unique_ptr<ContainerView> rootView;
	Rect sizeInPoints;
	double zoomFactor = 1.0;
	double contentFactor = 1.0;
	PlatformWindow* window = nullptr;
	KnobDrag drag;
	struct WheelTurn
	{
		ControlView* control = nullptr;
		double value = 0.0;   // the control's value after the last turn
		double pending = 0.0; // turned since the last step, too little to make one
	};
	WheelTurn wheel;
	// Popups answer later: an answer to a popup that was replaced, or that
	// comes after the frame closed or died, is ignored.
	unsigned popupSerial = 0;
	std::shared_ptr<EditorFrame*> self;
};

} // namespace mirvant::editor
