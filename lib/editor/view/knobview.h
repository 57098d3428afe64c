// An animated knob: one frame of a vertical strip of bitmaps per value.
#pragma once

#include "editor/view/controlview.h"

namespace mirvant::editor {

class KnobView : public ControlView
{
public:
	KnobView (const ViewSpec& layout, const Rect& bounds);

	ControlKind kind () const override { return ControlKind::Knob; }
	void draw (const DrawContext& context) const override;

	// The strip's frame shown for the current value.
	int frame () const;
	// How much finer a drag with Shift is.
	double fineFactor () const { return zoomFactor; }

private:
	std::string bitmapPath;
	int frameCount;
	double frameHeight; // points, one bitmap pixel each
	bool inverse;
	double zoomFactor;
};

} // namespace mirvant::editor
