/*
 * Maps the editor layout's views to the images they need. artFileNames lists the bitmap named by
 * each direct child of the layout. drawArt picks the image for one of those names: it finds the
 * first child naming it and chooses a drawer by that child's view class. editorLayoutFromFile
 * builds the layout the other two take. Views of any other class yield null.
 */
#include "editorart.h"

#include "bypassart.h"
#include "editor/description/reader.h"
#include "faceplate.h"
#include "knobstrip.h"

#include <fstream>
#include <iterator>

namespace mirvant::art {

std::vector<std::string> artFileNames (const editor::ViewSpec& layout)
{
	std::vector<std::string> names;
	// Only direct children are scanned. A path named by two views is listed twice.
	for (const editor::ViewSpec& view : layout.children)
		if (!view.bitmapPath.empty ())
			names.push_back (view.bitmapPath);
	return names;
}

cairo_surface_t* drawArt (const editor::ViewSpec& layout, const std::string& fileName, const Fonts& fonts)
{
	for (const editor::ViewSpec& view : layout.children)
	{
		// Only the first view with this file name decides the size and the drawer.
		if (view.bitmapPath != fileName)
			continue;
		const int width = static_cast<int> (view.frame.width);
		switch (view.viewClass)
		{
			case editor::ViewClass::BitmapView: return drawFaceplate (layout, view, fonts);
			case editor::ViewClass::OnOffButton:
				return drawBypassStrip (width, static_cast<int> (view.frame.height), fonts);
			case editor::ViewClass::AnimKnob:
				// Knob strips are matched to the table by file name. They take their frame height
				// and frame count from the view's knob settings.
				if (const KnobScale* knob = knobScaleForBitmap (fileName))
					return drawKnobStrip (*knob, width, static_cast<int> (view.knob.heightOfOneImage),
					                      view.knob.subPixmaps);
				return nullptr;
			default: return nullptr;
		}
	}
	return nullptr;
}

std::optional<editor::ViewSpec> editorLayoutFromFile (const std::string& descriptionPath, std::string& error)
{
	std::ifstream in (descriptionPath, std::ios::binary);
	// A file that cannot be opened gives empty text, which goes to the reader like any other.
	const std::string text ((std::istreambuf_iterator<char> (in)), std::istreambuf_iterator<char> ());
	editor::ReadResult read = editor::readDescription (text.data (), text.size ());
	if (!read.description)
	{
		error = descriptionPath + ": " + read.error;
		return std::nullopt;
	}
	auto layout = editor::buildLayout (*read.description, "view", {});
	if (!layout)
		error = descriptionPath + ": no usable template \"view\"";
	return layout;
}

} // namespace mirvant::art
