// An on/off switch: a strip of two frames, off above on.
#pragma once

#include "editor/view/controlview.h"

namespace mirvant::editor {

class OnOffButtonView : public ControlView
{
public:
	OnOffButtonView (const ViewSpec& layout, const Rect& bounds);

	ControlKind kind () const override { return ControlKind::Switch; }
	void draw (const DrawContext& context) const override;

	int frame () const;
	// The value a click gives: off when on, else on.
	double toggled () const;

private:
	std::string bitmapPath;
};

} // namespace mirvant::editor
