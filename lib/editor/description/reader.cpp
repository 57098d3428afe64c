/*
 * Turns the JSON text of an editor description into the plain Description model. readDescription
 * bounds and parses the text with rapidjson, then readRoot walks the "vstgui-ui-description"
 * object section by section and hands each section to a small reader. A shape error anywhere in
 * that walk is thrown as a Failure with a readable message and caught once in readDescription, so
 * the caller gets either the whole description or one error.
 */
#include "editor/description/reader.h"

#include "editor/description/attributes.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <new>

namespace mirvant::editor {

namespace {

using Value = rapidjson::Value;

// Deeper nesting than this is no editor layout but a hostile or broken file.
constexpr int kMaxViewDepth = 16;
// The description is a few kilobytes; anything this large is not one.
constexpr std::size_t kMaxDescriptionBytes = 16u * 1024u * 1024u;

struct Failure
{
	std::string message;
};

// Copies by the stored length rather than up to a zero, so a string holding an escaped zero byte
// keeps its full text.
std::string text (const Value& value)
{
	return std::string (value.GetString (), value.GetStringLength ());
}

std::string memberName (const Value::ConstMemberIterator& member)
{
	return text (member->name);
}

const Value* findMember (const Value& object, const char* name)
{
	// The first member of that name; objects here never repeat these names.
	for (auto member = object.MemberBegin (); member != object.MemberEnd (); ++member)
		if (member->name == name)
			return &member->value;
	return nullptr;
}

// The value is returned so that a caller can check and bind it in one step, as readBitmaps and
// readRoot do.
const Value& requireObject (const Value& value, const std::string& where)
{
	if (!value.IsObject ())
		throw Failure {where + " is not an object"};
	return value;
}

std::string requireString (const Value& value, const std::string& where)
{
	if (!value.IsString ())
		throw Failure {where + " is not a string"};
	return text (value);
}

// An optional section: absent is fine, present must be an object.
const Value* optionalObject (const Value& parent, const char* name)
{
	const Value* section = findMember (parent, name);
	if (section)
		requireObject (*section, std::string ("\"") + name + "\"");
	return section;
}

// Every attribute value must be a string: one number or nested object refuses the whole file.
// Repeated names are all kept in order, and ViewNode::attribute later returns the first.
std::vector<Attribute> readAttributes (const Value& object, const std::string& where)
{
	requireObject (object, where);
	std::vector<Attribute> attributes;
	attributes.reserve (object.MemberCount ());
	for (auto member = object.MemberBegin (); member != object.MemberEnd (); ++member)
	{
		std::string name = memberName (member);
		attributes.push_back ({name, requireString (member->value, where + " \"" + name + "\"")});
	}
	return attributes;
}

// Depth is 0 at a template, so 17 levels of views are accepted. The check comes first, so a branch
// that is too deep fails before any of it is read, and this recursion stays shallow even though
// parsing itself is iterative.
ViewNode readView (const std::string& name, const Value& object, int depth)
{
	if (depth > kMaxViewDepth)
		throw Failure {"views nested too deeply"};
	const std::string where = "view \"" + name + "\"";
	requireObject (object, where);

	ViewNode view;
	view.name = name;
	// A view may lack "attributes" or "children"; either one that is present must be an object.
	if (const Value* attributes = findMember (object, "attributes"))
		view.attributes = readAttributes (*attributes, where + " attributes");
	if (const Value* children = findMember (object, "children"))
	{
		requireObject (*children, where + " children");
		// Each child's member name becomes its class name, and members are taken in file order,
		// which becomes the drawing order.
		for (auto child = children->MemberBegin (); child != children->MemberEnd (); ++child)
			view.children.push_back (readView (memberName (child), child->value, depth + 1));
	}
	return view;
}

// Each entry must be an object; only its "path" is read, and other members are ignored.
void readBitmaps (const Value& section, Description& description)
{
	for (auto member = section.MemberBegin (); member != section.MemberEnd (); ++member)
	{
		std::string name = memberName (member);
		const Value& entry = requireObject (member->value, "bitmap \"" + name + "\"");
		const Value* path = findMember (entry, "path");
		if (!path)
			continue; // a bitmap without a file shows nothing; views naming it are skipped
		description.bitmaps.push_back ({name, requireString (*path, "bitmap \"" + name + "\" path")});
	}
}

// The family defaults to the entry's own name, the size to 12 and the styles to off. When
// parseNumber or parseFlag gives no value, the field keeps that default, whereas a value that is
// not a string refuses the file through readAttributes.
void readFonts (const Value& section, Description& description)
{
	for (auto member = section.MemberBegin (); member != section.MemberEnd (); ++member)
	{
		FontEntry font;
		font.name = memberName (member);
		font.fontName = font.name;
		for (const Attribute& attribute : readAttributes (member->value, "font \"" + font.name + "\""))
		{
			if (attribute.name == "font-name")
				font.fontName = attribute.value;
			else if (attribute.name == "size")
				font.size = parseNumber (attribute.value).value_or (font.size);
			else if (attribute.name == "bold")
				font.bold = parseFlag (attribute.value).value_or (font.bold);
			else if (attribute.name == "italic")
				font.italic = parseFlag (attribute.value).value_or (font.italic);
		}
		description.fonts.push_back (std::move (font));
	}
}

// Serves colours and control tags: each member must be a string and is stored as text with its
// name; kind only labels the error message.
template <typename Entry>
void readNamedStrings (const Value& section, const std::string& kind, std::vector<Entry>& entries)
{
	for (auto member = section.MemberBegin (); member != section.MemberEnd (); ++member)
	{
		std::string name = memberName (member);
		entries.push_back ({name, requireString (member->value, kind + " \"" + name + "\"")});
	}
}

// "custom" is mostly the workspace of the tool that edits descriptions; only
// the focus settings matter when the editor runs, and nothing else there is
// worth refusing the file over.
void readFocusDrawing (const Value& root, Description& description)
{
	const Value* custom = findMember (root, "custom");
	if (!custom || !custom->IsObject ())
		return;
	const Value* focus = findMember (*custom, "FocusDrawing");
	if (!focus || !focus->IsObject ())
		return;
	// Values that are not strings are skipped here, whereas the attribute readers refuse the file
	// over them.
	for (auto member = focus->MemberBegin (); member != focus->MemberEnd (); ++member)
		if (member->value.IsString ())
			description.focusDrawing.push_back ({memberName (member), text (member->value)});
}

// The document must be an object whose "vstgui-ui-description" member is an object; other
// top-level members are ignored.
Description readRoot (const Value& document)
{
	requireObject (document, "the file");
	const Value* rootMember = findMember (document, "vstgui-ui-description");
	if (!rootMember)
		throw Failure {"no \"vstgui-ui-description\""};
	const Value& root = requireObject (*rootMember, "\"vstgui-ui-description\"");

	Description description;
	if (const Value* version = findMember (root, "version"))
		description.version = requireString (*version, "\"version\"");
	if (const Value* bitmaps = optionalObject (root, "bitmaps"))
		readBitmaps (*bitmaps, description);
	if (const Value* fonts = optionalObject (root, "fonts"))
		readFonts (*fonts, description);
	if (const Value* colours = optionalObject (root, "colors"))
		readNamedStrings (*colours, "colour", description.colours);
	if (const Value* tags = optionalObject (root, "control-tags"))
		readNamedStrings (*tags, "control tag", description.controlTags);
	readFocusDrawing (root, description);

	// An empty "templates" object is refused just like a missing one, because the layout is always
	// built from a template.
	const Value* templates = optionalObject (root, "templates");
	if (!templates || templates->MemberCount () == 0)
		throw Failure {"no template"};
	for (auto member = templates->MemberBegin (); member != templates->MemberEnd (); ++member)
	{
		std::string name = memberName (member);
		description.templates.push_back ({name, readView (name, member->value, 0)});
	}
	return description;
}

} // namespace

ReadResult readDescription (const char* data, std::size_t size)
{
	ReadResult result;
	if (!data || size == 0)
	{
		result.error = "empty description";
		return result;
	}
	// Size is checked before parsing, so a buffer over 16 MiB is refused without being scanned.
	if (size > kMaxDescriptionBytes)
	{
		result.error = "description too large";
		return result;
	}

	// Iterative parsing keeps hostile nesting off the call stack; the length
	// bounds every read, so the text needs no terminating zero.
	constexpr unsigned kFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag;
	rapidjson::Document document;
	document.Parse<kFlags> (data, size);
	if (document.HasParseError ())
	{
		result.error = std::string ("not JSON: ") + rapidjson::GetParseError_En (document.GetParseError ()) +
		               " at byte " + std::to_string (document.GetErrorOffset ());
		return result;
	}
	// The assignment happens only when readRoot returns, so after a Failure the description stays
	// empty and only the error is set.
	try
	{
		result.description = readRoot (document);
	}
	catch (const Failure& failure)
	{
		result.error = failure.message;
	}
	catch (const std::bad_alloc&)
	{
		result.error = "out of memory";
	}
	return result;
}

} // namespace mirvant::editor
