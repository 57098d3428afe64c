/*
 * Answers the name lookups of the description model by a linear search of each vector through one
 * shared template, giving a pointer into the vector or null. Such a pointer stays valid only while
 * its vector is left unchanged.
 */
#include "editor/description/model.h"

namespace mirvant::editor {

namespace {

// When names repeat, the entry earliest in the vector is found, so file order decides.
template <typename Entry>
const Entry* findByName (const std::vector<Entry>& entries, std::string_view name)
{
	for (const auto& entry : entries)
		if (entry.name == name)
			return &entry;
	return nullptr;
}

} // namespace

const std::string* ViewNode::attribute (std::string_view attributeName) const
{
	const Attribute* found = findByName (attributes, attributeName);
	return found ? &found->value : nullptr;
}

const BitmapEntry* Description::findBitmap (std::string_view name) const
{
	return findByName (bitmaps, name);
}

const FontEntry* Description::findFont (std::string_view name) const
{
	return findByName (fonts, name);
}

const ColourEntry* Description::findColour (std::string_view name) const
{
	return findByName (colours, name);
}

const ControlTagEntry* Description::findControlTag (std::string_view name) const
{
	return findByName (controlTags, name);
}

const TemplateEntry* Description::findTemplate (std::string_view name) const
{
	return findByName (templates, name);
}

} // namespace mirvant::editor
