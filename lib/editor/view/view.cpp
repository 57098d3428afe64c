/*
 * Defines base views, their containers and plain bitmaps. A container draws its background and
 * then its children within a clip narrowed to its bounds. It finds the view under the mouse by
 * asking its children from the topmost down. Bounds are editor points, turned into device pixels
 * by toPixels at each draw.
 */
#include "editor/view/view.h"

#include "editor/view/controlview.h"
#include "editor/view/pixelgeometry.h"

namespace mirvant::editor {

View::View (const ViewSpec& layout, const Rect& bounds)
: area (bounds), mouseEnabled (layout.mouseEnabled), transparent (layout.transparent), opacity (layout.opacity)
{
	// Opacity is held between 0 and 1.
	if (!(opacity >= 0.0))
		opacity = 0.0; // also NaN
	else if (opacity > 1.0)
		opacity = 1.0;
}

PixelRect View::pixelBounds (double scale) const
{
	return toPixels (area, scale);
}

View* View::viewAt (double x, double y)
{
	// contains leaves out the right and bottom edges, so neighbouring views never share a point.
	return mouseEnabled && contains (area, x, y) ? this : nullptr;
}

ContainerView::ContainerView (const ViewSpec& layout, const Rect& bounds)
: View (layout, bounds), background (layout.backgroundColour), backgroundStyle (layout.backgroundDrawStyle)
{
}

void ContainerView::draw (const DrawContext& context) const
{
	const PixelRect clip = intersection (context.clip, pixelBounds (context.scale));
	if (clip.empty ())
		return;
	context.painter.setClip (clip);
	if (background && !transparent)
	{
		const PixelRect rect = pixelBounds (context.scale);
		if (backgroundStyle != DrawStyle::Stroked)
			context.painter.fillRect (rect, *background);
		if (backgroundStyle != DrawStyle::Filled)
			context.painter.strokeRect (rect, *background, context.scale); // one point wide
	}
	const DrawContext inner {context.painter, context.scale, clip};
	for (const auto& child : children)
	{
		// Only what meets the part being redrawn; a nested container narrows the clip, so each
		// child starts from this container's own.
		if (intersection (clip, child->pixelBounds (context.scale)).empty ())
			continue;
		context.painter.setClip (clip);
		child->draw (inner);
	}
}

View* ContainerView::viewAt (double x, double y)
{
	// A container that is not mouse-enabled hides all its children from the mouse too.
	if (!mouseEnabled || !contains (area, x, y))
		return nullptr;
	// Later children are drawn on top, so they are asked first.
	for (auto it = children.rbegin (); it != children.rend (); ++it)
		if (View* hit = (*it)->viewAt (x, y))
			return hit;
	// A point on the container but on none of its children hits the container itself.
	return this;
}

void ContainerView::forEachControl (const std::function<void (ControlView&)>& visit)
{
	for (auto& child : children)
	{
		if (ControlView* control = child->asControl ())
			visit (*control);
		// Controls inside a nested container are visited after that container's own visit.
		child->forEachControl (visit);
	}
}

BitmapView::BitmapView (const ViewSpec& layout, const Rect& bounds) : View (layout, bounds), bitmapPath (layout.bitmapPath)
{
}

void BitmapView::draw (const DrawContext& context) const
{
	if (bitmapPath.empty ())
		return;
	context.painter.drawBitmap (bitmapPath, bitmapPart (0.0, 0.0, area.width, area.height),
	                            pixelBounds (context.scale), opacity);
}

PixelRect bitmapPart (double x, double y, double width, double height)
{
	return toPixels ({x, y, width, height}, 1.0);
}

} // namespace mirvant::editor
