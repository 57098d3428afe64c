/*
 * Draws a switch from a two-frame bitmap strip, with onOffFrame picking the frame from value and
 * maximum, and gives the value a click sets.
 */
#include "editor/view/onoffbuttonview.h"

#include "editor/frames.h"

namespace mirvant::editor {

OnOffButtonView::OnOffButtonView (const ViewSpec& layout, const Rect& bounds)
: ControlView (layout, bounds), bitmapPath (layout.bitmapPath)
{
}

int OnOffButtonView::frame () const
{
	return onOffFrame (value (), maximum ());
}

double OnOffButtonView::toggled () const
{
	// Anything other than the maximum counts as off, so a click from a value in between goes to
	// the maximum.
	return value () == maximum () ? minimum () : maximum ();
}

void OnOffButtonView::draw (const DrawContext& context) const
{
	const double height = bounds ().height;
	context.painter.drawBitmap (bitmapPath, bitmapPart (0.0, frame () * height, bounds ().width, height),
	                            pixelBounds (context.scale), opacity);
}

} // namespace mirvant::editor
