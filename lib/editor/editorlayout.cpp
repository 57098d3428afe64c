/*
 * Chains the steps that give the editor its views: load the description resource, read it, then
 * build the named template, checking parameters through the caller's function and bitmaps among
 * the resources. The first step that fails stops the chain and sets an error prefixed with the
 * description's name.
 */
#include "editor/editorlayout.h"

#include "editor/description/reader.h"
#include "editor/resources.h"

namespace mirvant::editor {

EditorLayoutResult loadEditorLayout (const std::string& descriptionName, std::string_view templateName,
                                     const std::function<bool (std::int32_t parameterId)>& parameterExists)
{
	EditorLayoutResult result;
	auto text = loadResource (descriptionName);
	if (!text)
	{
		result.error = "cannot load " + descriptionName;
		return result;
	}
	ReadResult read = readDescription (reinterpret_cast<const char*> (text->data ()), text->size ());
	if (!read.description)
	{
		result.error = descriptionName + ": " + read.error;
		return result;
	}
	LayoutContext context;
	context.parameterExists = parameterExists;
	context.bitmapExists = [] (const std::string& path) { return resourceExists (path); };
	result.layout = buildLayout (*read.description, templateName, context);
	if (!result.layout)
		result.error = descriptionName + ": no usable template \"" + std::string (templateName) + "\"";
	return result;
}

} // namespace mirvant::editor
