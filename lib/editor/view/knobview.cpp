#include "editor/view/knobview.h"

#include "editor/frames.h"

namespace mirvant::editor {

KnobView::KnobView (const ViewSpec& layout, const Rect& bounds)
: ControlView (layout, bounds),
  bitmapPath (layout.bitmapPath),
  // Without "sub-pixmaps" the strip is taken as a single frame: the bitmap's
  // height is not known above the drawing back end.
  frameCount (layout.knob.subPixmaps > 0 ? layout.knob.subPixmaps : 1),
  frameHeight (layout.knob.heightOfOneImage > 0.0 ? layout.knob.heightOfOneImage : bounds.height),
  inverse (layout.knob.inverseBitmap),
  zoomFactor (layout.knob.zoomFactor)
{
	// A factor below 1 would make the fine drag coarser; none at all would divide by zero.
	if (!(zoomFactor >= 1.0) || zoomFactor > 1000.0)
		zoomFactor = 1.0;
}

int KnobView::frame () const
{
	const int shown = knobFrame (value (), minimum (), maximum (), frameCount);
	return inverse ? frameCount - 1 - shown : shown;
}

void KnobView::draw (const DrawContext& context) const
{
	context.painter.drawBitmap (bitmapPath, bitmapPart (0.0, frame () * frameHeight, bounds ().width, frameHeight),
	                            pixelBounds (context.scale), opacity);
}

} // namespace mirvant::editor
