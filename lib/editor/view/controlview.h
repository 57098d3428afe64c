// A view bound to a parameter by its tag. Its value is the parameter's plain
// value (a list's entry index, 0 ... stepCount); its range and default come
// from the parameter. A control whose parameter does not exist keeps the
// description's range and default and takes no input.
#pragma once

#include "editor/view/parameteraccess.h"
#include "editor/view/view.h"

namespace mirvant::editor {

enum class ControlKind
{
	Knob,
	Switch,
	Menu,
};

class ControlView : public View
{
public:
	ControlView (const ViewSpec& layout, const Rect& bounds);

	virtual ControlKind kind () const = 0;
	ControlView* asControl () override { return this; }

	ParameterId parameterId () const { return tag; }
	// Takes range, default, value and steps from the parameter.
	virtual void bind (const ParameterAccess& parameters);
	bool isBound () const { return bound; }

	double value () const { return current; }
	double minimum () const { return minValue; }
	double maximum () const { return maxValue; }
	double defaultValue () const { return defaultPlain; }
	double wheelIncrement () const { return wheelInc; }

	// Stores a plain value; answers whether it changed.
	bool setValue (double plain);
	// The whole step nearest to `plain`, inside the range.
	double snap (double plain) const;
	double clamp (double plain) const;

private:
	ParameterId tag;
	bool bound = false;
	int steps = 0;
	double minValue;
	double maxValue;
	double defaultPlain;
	double wheelInc;
	double current;
};

} // namespace mirvant::editor
