/*
 * Builds a tree of views from a layout spec, recursively. buildViewTree places the root container
 * at (0, 0) with the root's size. buildContainer makes a ContainerView and gives each child
 * absolute bounds: the parent's origin plus the child's frame offset. buildView then makes a view
 * of the child's class and recurses into nested containers. For example, a parent at (10, 20) with
 * a child frame (5, 5, 30, 40) gives the child bounds (15, 25, 30, 40).
 */
#include "editor/view/viewtree.h"

#include "editor/view/knobview.h"
#include "editor/view/onoffbuttonview.h"
#include "editor/view/optionmenuview.h"

namespace mirvant::editor {

namespace {

// Declared ahead because buildView and buildContainer call each other.
std::unique_ptr<View> buildView (const ViewSpec& layout, const Rect& bounds);

std::unique_ptr<ContainerView> buildContainer (const ViewSpec& layout, const Rect& bounds)
{
	auto container = std::make_unique<ContainerView> (layout, bounds);
	for (const ViewSpec& child : layout.children)
	{
		const Rect childBounds {bounds.x + child.frame.x, bounds.y + child.frame.y, child.frame.width,
		                        child.frame.height};
		container->add (buildView (child, childBounds));
	}
	return container;
}

std::unique_ptr<View> buildView (const ViewSpec& layout, const Rect& bounds)
{
	switch (layout.viewClass)
	{
		case ViewClass::Container: return buildContainer (layout, bounds);
		case ViewClass::BitmapView: return std::make_unique<BitmapView> (layout, bounds);
		case ViewClass::AnimKnob: return std::make_unique<KnobView> (layout, bounds);
		case ViewClass::OnOffButton: return std::make_unique<OnOffButtonView> (layout, bounds);
		case ViewClass::OptionMenu: return std::make_unique<OptionMenuView> (layout, bounds);
	}
	// A viewClass outside the listed cases still yields a view: a BitmapView with an empty spec at
	// the same bounds.
	return std::make_unique<BitmapView> (ViewSpec {}, bounds);
}

} // namespace

std::unique_ptr<ContainerView> buildViewTree (const ViewSpec& root)
{
	// The template is the editor: its own origin does not move it.
	return buildContainer (root, {0.0, 0.0, root.frame.width, root.frame.height});
}

} // namespace mirvant::editor
