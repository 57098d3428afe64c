// What the editor description holds, as read from the file: bitmaps, fonts,
// colours, control tags and templates with their views. Plain data with no
// SDK types, so the reader can be tested and fuzzed on its own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mirvant::editor {

// One "name": "value" attribute of a view; the file keeps every value as text.
struct Attribute
{
	std::string name;
	std::string value;
};

// A view of a template: the member name it was stored under (its class), its
// attributes and its children in file order. The order is the drawing order:
// a later child lies on top of an earlier one.
struct ViewNode
{
	std::string name;
	std::vector<Attribute> attributes;
	std::vector<ViewNode> children;

	// The value of the first attribute with this name, or null.
	const std::string* attribute (std::string_view attributeName) const;
};

struct BitmapEntry
{
	std::string name;
	std::string path; // file name in the resources
};

struct FontEntry
{
	std::string name;     // the name views refer to
	std::string fontName; // the family asked of the system
	double size = 12.0;
	bool bold = false;
	bool italic = false;
};

struct ColourEntry
{
	std::string name;
	std::string value; // "#RRGGBB" or "#RRGGBBAA"
};

struct ControlTagEntry
{
	std::string name;
	std::string value; // the parameter ID as decimal text
};

struct TemplateEntry
{
	std::string name;
	ViewNode view; // attributes of the template itself, children below
};

struct Description
{
	std::string version;
	std::vector<BitmapEntry> bitmaps;
	std::vector<FontEntry> fonts;
	std::vector<ColourEntry> colours;
	std::vector<ControlTagEntry> controlTags;
	std::vector<Attribute> focusDrawing; // the "FocusDrawing" settings; empty: none
	std::vector<TemplateEntry> templates;

	const BitmapEntry* findBitmap (std::string_view name) const;
	const FontEntry* findFont (std::string_view name) const;
	const ColourEntry* findColour (std::string_view name) const;
	const ControlTagEntry* findControlTag (std::string_view name) const;
	const TemplateEntry* findTemplate (std::string_view name) const;
};

} // namespace mirvant::editor
