// An option menu: shows the text of its parameter's current entry and opens
// a list of all entries when clicked (the frame does the opening).
#pragma once

#include "editor/view/controlview.h"

#include <string>
#include <vector>

namespace mirvant::editor {

class OptionMenuView : public ControlView
{
public:
	OptionMenuView (const ViewSpec& layout, const Rect& bounds);

	ControlKind kind () const override { return ControlKind::Menu; }
	void bind (const ParameterAccess& parameters) override;
	void draw (const DrawContext& context) const override;

	const std::vector<std::string>& entries () const { return entryTexts; }
	// The entry of the current value, or -1 when there is none.
	int currentEntry () const;
	// The entry its popup list marks: the current one, or -1 when the
	// description asks for no mark.
	int markedEntry () const;

private:
	MenuSpec style;
	std::vector<std::string> entryTexts;
};

} // namespace mirvant::editor
