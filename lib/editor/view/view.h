// The views of an open editor, built from the description's layout. Each
// view knows its place in points relative to the editor's top left corner;
// drawing turns points into device pixels at the frame's scale.
#pragma once

#include "editor/description/layout.h"
#include "editor/platform/painter.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace mirvant::editor {

class ControlView;

struct DrawContext
{
	Painter& painter;
	double scale;   // device pixels per point: zoom x content scale
	PixelRect clip; // what is being redrawn
};

class View
{
public:
	// `bounds`: the view's frame in points of the editor (not of its parent).
	View (const ViewSpec& layout, const Rect& bounds);
	virtual ~View () = default;
	View (const View&) = delete;
	View& operator= (const View&) = delete;

	const Rect& bounds () const { return area; }
	PixelRect pixelBounds (double scale) const;

	virtual void draw (const DrawContext& context) const = 0;

	// The view that takes a mouse event at this point (points of the editor),
	// or null. A view that is not mouse-enabled lets the event through to the
	// views below it.
	virtual View* viewAt (double x, double y);
	virtual ControlView* asControl () { return nullptr; }
	virtual void forEachControl (const std::function<void (ControlView&)>& /*visit*/) {}

protected:
	Rect area;
	bool mouseEnabled;
	bool transparent;
	double opacity;
};

// Holds other views; draws its background, then its children in order (a
// later child on top), all clipped to its own bounds.
class ContainerView : public View
{
public:
	ContainerView (const ViewSpec& layout, const Rect& bounds);

	void add (std::unique_ptr<View> child) { children.push_back (std::move (child)); }
	std::size_t childCount () const { return children.size (); }

	void draw (const DrawContext& context) const override;
	View* viewAt (double x, double y) override;
	void forEachControl (const std::function<void (ControlView&)>& visit) override;

private:
	std::optional<Colour> background;
	DrawStyle backgroundStyle;
	std::vector<std::unique_ptr<View>> children;
};

// Shows its bitmap at the bitmap's own size in points from its top left
// corner (one bitmap pixel per point); takes no input.
class BitmapView : public View
{
public:
	BitmapView (const ViewSpec& layout, const Rect& bounds);

	void draw (const DrawContext& context) const override;

private:
	std::string bitmapPath;
};

// The pixel rectangle of `source` points of a bitmap: the description's
// bitmaps hold one pixel per point.
PixelRect bitmapPart (double x, double y, double width, double height);

} // namespace mirvant::editor
