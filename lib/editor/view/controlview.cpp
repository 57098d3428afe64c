/*
 * Keeps a control's plain value inside its range. The description gives the first range and value,
 * and bind replaces them with the parameter's own through ParameterAccess. Every stored value
 * passes through clamp, and snap also rounds to the parameter's steps.
 */
#include "editor/view/controlview.h"

#include <cmath>

namespace mirvant::editor {

ControlView::ControlView (const ViewSpec& layout, const Rect& bounds)
: View (layout, bounds),
  tag (layout.control.parameterId),
  minValue (layout.control.minValue),
  maxValue (layout.control.maxValue),
  defaultPlain (layout.control.defaultValue),
  wheelInc (layout.control.wheelIncValue),
  current (layout.control.defaultValue)
{
	// A reversed or NaN range collapses to its minimum, so clamp always has a range to use.
	if (!(maxValue >= minValue))
		maxValue = minValue;
	current = clamp (current);
}

void ControlView::bind (const ParameterAccess& parameters)
{
	bound = parameters.exists (tag);
	if (!bound)
		return;
	steps = parameters.stepCount (tag);
	minValue = parameters.toPlain (tag, 0.0);
	maxValue = parameters.toPlain (tag, 1.0);
	if (!(maxValue >= minValue))
		maxValue = minValue;
	// The default is stored as a plain value too, converted from the parameter's normalized
	// default.
	defaultPlain = clamp (parameters.toPlain (tag, parameters.defaultNormalized (tag)));
	current = clamp (parameters.toPlain (tag, parameters.normalized (tag)));
}

bool ControlView::setValue (double plain)
{
	plain = clamp (plain);
	if (plain == current)
		return false;
	current = plain;
	return true;
}

double ControlView::clamp (double plain) const
{
	if (!(plain > minValue))
		return minValue; // also NaN
	return plain < maxValue ? plain : maxValue;
}

double ControlView::snap (double plain) const
{
	plain = clamp (plain);
	// Without steps, or with an empty range, there is nothing to round to. Example: range 0 to 20
	// in 20 steps makes a step of 1, so 7.4 snaps to 7.
	if (steps <= 0 || !(maxValue > minValue))
		return plain;
	const double step = (maxValue - minValue) / steps;
	return clamp (minValue + std::round ((plain - minValue) / step) * step);
}

} // namespace mirvant::editor
