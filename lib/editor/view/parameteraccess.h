// How the views reach the parameters they are bound to, without SDK types.
// The VST 3 editor implements it on the edit controller; tests implement it
// with a table. A control's tag is a parameter ID.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mirvant::editor {

using ParameterId = std::int32_t;

class ParameterAccess
{
public:
	virtual ~ParameterAccess () = default;

	// Whether a parameter with this ID exists; the other queries answer 0 or
	// nothing for one that does not.
	virtual bool exists (ParameterId id) const = 0;
	// Steps of the parameter's range (20 for a list of 21 entries, 1 for a switch).
	virtual int stepCount (ParameterId id) const = 0;
	virtual double defaultNormalized (ParameterId id) const = 0;
	virtual double normalized (ParameterId id) const = 0;
	// The parameter's own conversion between normalized and plain values
	// (a list's plain value is its entry index).
	virtual double toPlain (ParameterId id, double normalized) const = 0;
	virtual double toNormalized (ParameterId id, double plain) const = 0;
	// The texts of the values 0 ... stepCount, in UTF-8 (a menu's entries).
	virtual std::vector<std::string> entryTexts (ParameterId id) const = 0;

	// One edit gesture: begin, any number of performs, end.
	virtual void beginEdit (ParameterId id) = 0;
	virtual void performEdit (ParameterId id, double normalized) = 0;
	virtual void endEdit (ParameterId id) = 0;
};

} // namespace mirvant::editor
