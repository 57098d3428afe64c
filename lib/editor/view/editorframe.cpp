/*
 * Holds the view tree of an open editor and turns window events into parameter edits. Construction
 * builds the tree and binds its controls; open and close attach and detach a PlatformWindow. A
 * press goes to the control under the pointer: a knob starts a drag that lasts until the mouse is
 * released, while a switch and a menu each make one whole edit. Every edit passes through apply,
 * which redraws only the changed control and sends the normalized value. parameterChanged goes the
 * other way, moving controls without sending edits.
 */
#include "editor/view/editorframe.h"

#include "editor/view/knobview.h"
#include "editor/view/onoffbuttonview.h"
#include "editor/view/optionmenuview.h"
#include "editor/view/pixelgeometry.h"
#include "editor/view/viewtree.h"

#include <algorithm>
#include <cmath>

namespace mirvant::editor {

namespace {

bool usableFactor (double factor)
{
	return factor > 0.0 && factor <= 100.0; // also rejects NaN
}

} // namespace

// self points at this frame only so popup callbacks can hold a weak_ptr to it; when the frame
// dies, that pointer expires.
EditorFrame::EditorFrame (const ViewSpec* layout, ParameterAccess& parameterAccess)
: parameters (parameterAccess), self (std::make_shared<EditorFrame*> (this))
{
	if (layout)
	{
		rootView = buildViewTree (*layout);
		// The editor's size is the root view's bounds, so the window size follows the description.
		sizeInPoints = rootView->bounds ();
	}
	else
	{
		sizeInPoints = {0.0, 0.0, kDefaultWidth, kDefaultHeight};
	}
	// Ranges and values are read before the first paint.
	rebind ();
}

EditorFrame::~EditorFrame ()
{
	// close ends a knob drag so its beginEdit gets its endEdit, and makes a late popup answer be
	// ignored.
	close ();
}

int EditorFrame::pixelWidth () const
{
	// Example: 1200 points at zoom 1.5 and content scale 2 give toPixel (1200, 3) = 3600 pixels.
	return toPixel (sizeInPoints.width, drawScale ());
}

int EditorFrame::pixelHeight () const
{
	return toPixel (sizeInPoints.height, drawScale ());
}

void EditorFrame::setScale (double zoom, double contentScale)
{
	if (!usableFactor (zoom) || !usableFactor (contentScale))
		return;
	if (zoom == zoomFactor && contentScale == contentFactor)
		return;
	zoomFactor = zoom;
	contentFactor = contentScale;
	// Without a window only the factors are stored; a later open draws with them.
	if (!window)
		return;
	window->setSize (pixelWidth (), pixelHeight ());
	window->invalidate ({0, 0, pixelWidth (), pixelHeight ()});
}

void EditorFrame::open (PlatformWindow& platformWindow)
{
	// Opening again first closes the old window, ending its drag and popup.
	close ();
	window = &platformWindow;
	window->invalidate ({0, 0, pixelWidth (), pixelHeight ()});
}

void EditorFrame::close ()
{
	if (!window)
		return;
	endDrag ();
	// Bumping the serial makes any answer of the popup closed here be ignored.
	++popupSerial;
	window->closePopup ();
	window = nullptr;
}

void EditorFrame::rebind ()
{
	if (!rootView)
		return;
	rootView->forEachControl ([this] (ControlView& control) { control.bind (parameters); });
	if (window)
		window->invalidate ({0, 0, pixelWidth (), pixelHeight ()});
}

std::vector<ParameterId> EditorFrame::boundParameters () const
{
	std::vector<ParameterId> ids;
	if (rootView)
		rootView->forEachControl ([&ids] (ControlView& control) {
			// Several controls may share a parameter; the linear search keeps each ID once, in the
			// order first met.
			if (control.isBound () && std::find (ids.begin (), ids.end (), control.parameterId ()) == ids.end ())
				ids.push_back (control.parameterId ());
		});
	return ids;
}

void EditorFrame::parameterChanged (ParameterId id, double normalized)
{
	if (!rootView)
		return;
	rootView->forEachControl ([&] (ControlView& control) {
		// Every bound control with this ID follows. setValue clamps, only a real change is
		// redrawn, and no edit is sent back to the parameter.
		if (control.isBound () && control.parameterId () == id &&
		    control.setValue (parameters.toPlain (id, normalized)))
			invalidate (control);
	});
}

ControlView* EditorFrame::controlAt (double x, double y) const
{
	if (!rootView)
		return nullptr;
	const double scale = drawScale ();
	// Events come in device pixels; dividing by drawScale gives editor points, so x 300 at scale 3
	// is point 100.
	View* view = rootView->viewAt (x / scale, y / scale);
	return view ? view->asControl () : nullptr;
}

void EditorFrame::invalidate (const View& view)
{
	if (!window)
		return;
	// Clipped to the window, so a control partly outside redraws only its visible part and one
	// fully outside sends nothing.
	const PixelRect rect = intersection (view.pixelBounds (drawScale ()), {0, 0, pixelWidth (), pixelHeight ()});
	if (!rect.empty ())
		window->invalidate (rect);
}

void EditorFrame::onPaint (Painter& painter, const PixelRect& dirty)
{
	const PixelRect clip = intersection (dirty, {0, 0, pixelWidth (), pixelHeight ()});
	if (clip.empty ())
		return;
	if (!rootView)
	{
		// An editor without its description still covers its window.
		painter.setClip (clip);
		painter.fillRect (clip, Colour {0, 0, 0, 255});
		return;
	}
	rootView->draw ({painter, drawScale (), clip});
}

void EditorFrame::apply (ControlView& control, double plain)
{
	// An unchanged value sends no edit, and the parameter gets the control's clamped value, not
	// the one asked for.
	if (!control.setValue (plain))
		return;
	invalidate (control);
	const ParameterId id = control.parameterId ();
	parameters.performEdit (id, parameters.toNormalized (id, control.value ()));
}

void EditorFrame::editOnce (ControlView& control, double plain)
{
	const ParameterId id = control.parameterId ();
	// Begin and end are sent even when apply finds nothing to change.
	parameters.beginEdit (id);
	apply (control, plain);
	parameters.endEdit (id);
}

void EditorFrame::onMouseDown (const MouseEvent& event)
{
	// Only left presses count, and none while a drag is under way.
	if (event.button != MouseButton::Left || drag.knob)
		return;
	ControlView* control = controlAt (event.x, event.y);
	// An unbound control takes no input.
	if (!control || !control->isBound ())
		return;
	switch (control->kind ())
	{
		// The casts rely on each kind being reported only by its own view class.
		case ControlKind::Knob: startDrag (static_cast<KnobView&> (*control), event); break;
		case ControlKind::Switch: {
			auto& button = static_cast<OnOffButtonView&> (*control);
			editOnce (button, button.toggled ());
			break;
		}
		case ControlKind::Menu: openMenu (static_cast<OptionMenuView&> (*control)); break;
	}
}

void EditorFrame::startDrag (KnobView& knob, const MouseEvent& event)
{
	parameters.beginEdit (knob.parameterId ());
	// The anchor is the press's y and the knob's value; Shift held at the press makes the drag
	// fine from the start.
	drag = {&knob, event.y, knob.value (), (event.modifiers & kModifierShift) != 0};
	if (window)
		window->setMouseCapture (true);
}

double EditorFrame::dragValue (double y) const
{
	const KnobView& knob = *drag.knob;
	// Example: range 0 to 1 at content scale 2 needs 400 pixels for the whole sweep, so perPixel
	// is 0.0025, or 0.000625 with a fineFactor of 4. Moving up 40 pixels from an anchor of 0.5
	// gives 0.6.
	double perPixel = (knob.maximum () - knob.minimum ()) / (kDragSweepPixels * contentFactor);
	if (drag.fine)
		perPixel /= knob.fineFactor ();
	return knob.clamp (drag.anchorValue + (drag.anchorY - y) * perPixel); // up is more
}

void EditorFrame::onMouseMove (const MouseEvent& event)
{
	if (!drag.knob)
		return;
	KnobView& knob = *drag.knob;
	const double value = dragValue (event.y);
	const bool fine = (event.modifiers & kModifierShift) != 0;
	if (fine != drag.fine)
	{
		// Shift pressed or released: the drag goes on from here at the new
		// sensitivity, so the knob does not jump.
		drag.anchorY = event.y;
		drag.anchorValue = value;
		drag.fine = fine;
	}
	// Each move is measured from the anchor, not from the last snapped value, so rounding never
	// piles up.
	apply (knob, knob.snap (value));
}

void EditorFrame::onMouseUp (const MouseEvent& event)
{
	// A release reported with no button also ends the drag.
	if (event.button == MouseButton::Left || event.button == MouseButton::None)
		endDrag ();
}

void EditorFrame::endDrag ()
{
	if (!drag.knob)
		return;
	const ParameterId id = drag.knob->parameterId ();
	// The drag is cleared before endEdit, so the frame holds no drag once the parameter hears the
	// end.
	drag = {};
	if (window)
		window->setMouseCapture (false);
	parameters.endEdit (id);
}

void EditorFrame::onDoubleClick (const MouseEvent& event)
{
	if (event.button != MouseButton::Left)
		return;
	ControlView* control = controlAt (event.x, event.y);
	if (!control || !control->isBound ())
		return;
	if (control->kind () != ControlKind::Knob)
	{
		// A window may report the second press of a double click only as the
		// double click: for the switch and the menu it is one more click.
		if (!drag.knob)
			onMouseDown (event);
		return;
	}
	if (drag.knob == control)
	{
		// The second click already began a drag: the default is set within it,
		// and a further move goes on from the default.
		apply (*control, control->defaultValue ());
		drag.anchorY = event.y;
		drag.anchorValue = control->value ();
		return;
	}
	// A double click on a knob while another knob is dragged does nothing.
	if (!drag.knob)
		editOnce (*control, control->defaultValue ());
}

void EditorFrame::onMouseWheel (const MouseEvent& event, double steps)
{
	// No wheel turns during a drag, and NaN or infinite steps are dropped.
	if (drag.knob || !std::isfinite (steps))
		return;
	ControlView* control = controlAt (event.x, event.y);
	if (!control || !control->isBound () || control->kind () != ControlKind::Knob)
		return;
	// Fine wheels (touchpads) turn by fractions of a notch: turns too small to
	// make a step add up on the same knob until they make one.
	if (wheel.control != control || wheel.value != control->value ())
		wheel = {control, control->value (), 0.0};
	// Example: value 5 in a range of 0 to 20 with 20 steps and wheelIncrement 0.01. One notch
	// wants 5.2, which snaps back to 5, so no edit is made and 0.2 stays pending. The fifth notch
	// wants 6.0, and that edit is made.
	const double range = control->maximum () - control->minimum ();
	const double wanted = control->clamp (control->value () + wheel.pending +
	                                      steps * control->wheelIncrement () * range);
	const double target = control->snap (wanted);
	if (target != control->value ())
		editOnce (*control, target);
	// The pending amount is kept only while the turns made no step; after a step it starts again
	// from zero.
	wheel = {control, control->value (), target == wheel.value ? wanted - control->value () : 0.0};
}

void EditorFrame::openMenu (OptionMenuView& menu)
{
	// No popup opens without a window or without entries.
	if (!window || menu.entries ().empty ())
		return;
	// Each popup gets its own serial; a newer popup, a close or a chosen answer bumps popupSerial
	// and disowns this one.
	const unsigned serial = ++popupSerial;
	std::weak_ptr<EditorFrame*> frame = self;
	window->popupList (menu.entries (), menu.markedEntry (), menu.pixelBounds (drawScale ()),
	                   [frame, serial, &menu] (int chosen) {
		                   // The answer counts only while the frame lives, this is still the
		                   // latest popup and the window is still open.
		                   auto alive = frame.lock ();
		                   if (alive && (*alive)->popupSerial == serial && (*alive)->window)
			                   (*alive)->chooseMenuEntry (menu, chosen);
	                   });
}

void EditorFrame::chooseMenuEntry (OptionMenuView& menu, int entry)
{
	++popupSerial; // answered once
	// An index outside the entries changes nothing.
	if (entry < 0 || entry >= static_cast<int> (menu.entries ().size ()))
		return;
	// Entries count from the minimum: entry 3 of a range starting at 0 is plain value 3.
	const double plain = menu.minimum () + entry;
	// Choosing the current entry sends no gesture at all.
	if (menu.clamp (plain) != menu.value ())
		editOnce (menu, plain);
}

void EditorFrame::onFocus (bool /*focused*/)
{
	// No view draws focus: the description enables no focus drawing.
}

void EditorFrame::onTimer ()
{
	// The idle tick. The views change only on events and parameter changes,
	// which redraw at once, so there is nothing to poll.
}

} // namespace mirvant::editor
