/*
 * Draws a menu's box and the text of its current entry in the description's style. bind adds the
 * parameter's entry texts; currentEntry maps the value onto them, and the frame's popup lists
 * them.
 */
#include "editor/view/optionmenuview.h"

#include "editor/view/pixelgeometry.h"

#include <cmath>

namespace mirvant::editor {

OptionMenuView::OptionMenuView (const ViewSpec& layout, const Rect& bounds) : ControlView (layout, bounds), style (layout.menu)
{
}

void OptionMenuView::bind (const ParameterAccess& parameters)
{
	ControlView::bind (parameters);
	if (isBound ())
		entryTexts = parameters.entryTexts (parameterId ());
}

int OptionMenuView::currentEntry () const
{
	// Rounds the distance from the minimum to the nearest entry, halves up, so 2.5 gives entry 3.
	// NaN, a negative index or one past the last text gives -1, so a menu without texts shows
	// none.
	const double index = std::floor (value () - minimum () + 0.5);
	if (!(index >= 0.0) || index >= static_cast<double> (entryTexts.size ()))
		return -1;
	return static_cast<int> (index);
}

int OptionMenuView::markedEntry () const { return style.markCurrent ? currentEntry () : -1; }

void OptionMenuView::draw (const DrawContext& context) const
{
	if (style.noDraw)
		return;
	const PixelRect rect = pixelBounds (context.scale);
	if (!transparent)
		context.painter.fillRect (rect, style.backColour);
	if (!style.noFrame)
		context.painter.strokeRect (rect, style.frameColour, style.frameWidth * context.scale);

	const int entry = currentEntry ();
	if (style.noText || entry < 0)
		return;
	// The text area is inset by textInset on each side.
	const Rect textArea {bounds ().x + style.textInset.x, bounds ().y + style.textInset.y,
	                     bounds ().width - 2.0 * style.textInset.x, bounds ().height - 2.0 * style.textInset.y};
	// The font size is in points, scaled like the bounds.
	const double pixelSize = style.font.size * context.scale;
	if (style.shadowText)
	{
		// The shadow lies one point below and to the right of the text.
		const Rect shadowArea {textArea.x + 1.0, textArea.y + 1.0, textArea.width, textArea.height};
		context.painter.drawText (entryTexts[entry], toPixels (shadowArea, context.scale), style.font, pixelSize,
		                          style.shadowColour, style.textAlignment, style.antialias);
	}
	context.painter.drawText (entryTexts[entry], toPixels (textArea, context.scale), style.font, pixelSize,
	                          style.fontColour, style.textAlignment, style.antialias);
}

} // namespace mirvant::editor
