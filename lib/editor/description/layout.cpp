/*
 * Turns one named template of a parsed description into a tree of ViewSpec values. LayoutBuilder
 * walks the template's nodes recursively from buildLayout. A node's frame, bitmap and control
 * binding must check out or the node is dropped, while the remaining attributes override defaults
 * only when they parse. The LayoutContext callbacks, when set, let the caller refuse bitmap paths
 * and parameter IDs.
 */
#include "editor/description/layout.h"

#include <cmath>

namespace mirvant::editor {

namespace {

template <typename Enum>
struct Keyword
{
	std::string_view text;
	Enum value;
};

// Linear search for an exact match. The first entry with that text wins, and any other text gives
// an empty optional.
template <typename Enum, std::size_t count>
std::optional<Enum> lookUp (const Keyword<Enum> (&keywords)[count], std::string_view text)
{
	for (const auto& keyword : keywords)
		if (keyword.text == text)
			return keyword.value;
	return std::nullopt;
}

// A class not listed here makes build return nothing, so that node and its whole subtree are left
// out of the layout.
constexpr Keyword<ViewClass> kClasses[] = {
	{"CViewContainer", ViewClass::Container},  {"CView", ViewClass::BitmapView},
	{"CAnimKnob", ViewClass::AnimKnob},        {"COnOffButton", ViewClass::OnOffButton},
	{"COptionMenu", ViewClass::OptionMenu},
};

constexpr Keyword<DrawStyle> kDrawStyles[] = {
	{"stroked", DrawStyle::Stroked},
	{"filled", DrawStyle::Filled},
	{"filled and stroked", DrawStyle::FilledAndStroked},
};

constexpr Keyword<TextAlignment> kAlignments[] = {
	{"left", TextAlignment::Left},
	{"center", TextAlignment::Center},
	{"right", TextAlignment::Right},
};

// No editor is this large; beyond it a coordinate is damage, and turning it
// into pixels would overflow.
constexpr double kMaxCoordinate = 100000.0;

// NaN fails both comparisons and so is refused too.
bool usableCoordinate (double value)
{
	return value >= -kMaxCoordinate && value <= kMaxCoordinate;
}

bool isControl (ViewClass viewClass)
{
	return viewClass == ViewClass::AnimKnob || viewClass == ViewClass::OnOffButton ||
	       viewClass == ViewClass::OptionMenu;
}

bool needsBitmap (ViewClass viewClass)
{
	return viewClass == ViewClass::AnimKnob || viewClass == ViewClass::OnOffButton;
}

class LayoutBuilder
{
public:
	LayoutBuilder (const Description& source, const LayoutContext& checks)
	: description (source), context (checks)
	{
	}

	std::optional<ViewSpec> build (const ViewNode& node) const
	{
		// The "class" attribute takes precedence over the node's own name, so a "CViewContainer"
		// node with class "CAnimKnob" becomes a knob.
		const std::string* className = node.attribute ("class");
		auto viewClass = lookUp (kClasses, className ? *className : node.name);
		if (!viewClass)
			return std::nullopt;

		ViewSpec view;
		view.viewClass = *viewClass;
		// Only these three checks can reject the view. Every later read keeps its default when the
		// attribute is missing or unreadable.
		if (!readFrame (node, view.frame) || !readBitmap (node, view) || !readControl (node, view))
			return std::nullopt;
		readFlag (node, "transparent", view.transparent);
		readFlag (node, "mouse-enabled", view.mouseEnabled);
		readFlag (node, "wants-focus", view.wantsFocus);
		readNumber (node, "opacity", view.opacity);

		switch (view.viewClass)
		{
			case ViewClass::Container: readContainer (node, view); break;
			case ViewClass::AnimKnob: readKnob (node, view); break;
			case ViewClass::OptionMenu: readMenu (node, view.menu); break;
			case ViewClass::BitmapView:
			case ViewClass::OnOffButton: break;
		}
		return view;
	}

private:
	bool readFrame (const ViewNode& node, Rect& frame) const
	{
		Point origin, size;
		// An absent origin or size stays at zero, so a node with neither gets an empty frame at
		// 0,0.
		if (const std::string* text = node.attribute ("origin"))
		{
			auto point = parsePoint (*text);
			if (!point || !usableCoordinate (point->x) || !usableCoordinate (point->y))
				return false;
			origin = *point;
		}
		if (const std::string* text = node.attribute ("size"))
		{
			auto point = parsePoint (*text);
			// A negative width or height rejects the view, while zero is accepted.
			if (!point || point->x < 0.0 || point->y < 0.0 || !usableCoordinate (point->x) ||
			    !usableCoordinate (point->y))
				return false;
			size = *point;
		}
		frame = {origin.x, origin.y, size.x, size.y};
		return true;
	}

	bool readBitmap (const ViewNode& node, ViewSpec& view) const
	{
		const std::string* name = node.attribute ("bitmap");
		// Knobs and on/off buttons need a bitmap, so for them a missing attribute rejects the
		// view. Other classes simply go without one.
		if (!name)
			return !needsBitmap (view.viewClass);
		const BitmapEntry* bitmap = description.findBitmap (*name);
		if (!bitmap || bitmap->path.empty ())
			return false;
		// An unset callback skips this check.
		if (context.bitmapExists && !context.bitmapExists (bitmap->path))
			return false;
		view.bitmapPath = bitmap->path;
		return true;
	}

	bool readControl (const ViewNode& node, ViewSpec& view) const
	{
		if (!isControl (view.viewClass))
			return true;
		const std::string* tagName = node.attribute ("control-tag");
		const ControlTagEntry* tag = tagName ? description.findControlTag (*tagName) : nullptr;
		// The chain runs from the attribute to the control tag entry to its value as an int32. A
		// break anywhere leaves id empty and rejects the control, as do a negative id and one that
		// parameterExists refuses.
		auto id = tag ? parseInteger (tag->value) : std::nullopt;
		if (!id || *id < 0 || (context.parameterExists && !context.parameterExists (*id)))
			return false;

		ControlSpec& control = view.control;
		control.parameterId = *id;
		readNumber (node, "min-value", control.minValue);
		readNumber (node, "max-value", control.maxValue);
		readNumber (node, "default-value", control.defaultValue);
		readNumber (node, "wheel-inc-value", control.wheelIncValue);
		return true;
	}

	void readContainer (const ViewNode& node, ViewSpec& view) const
	{
		Colour colour;
		if (readColour (node, "background-color", colour))
			view.backgroundColour = colour;
		readKeyword (node, "background-color-draw-style", kDrawStyles, view.backgroundDrawStyle);
		// A child that fails to build is skipped rather than failing the container, and the other
		// children keep their order.
		for (const ViewNode& child : node.children)
			if (auto childView = build (child))
				view.children.push_back (std::move (*childView));
	}

	void readKnob (const ViewNode& node, ViewSpec& view) const
	{
		KnobSpec& knob = view.knob;
		// Without a valid "height-of-one-image", each knob frame is as tall as the view itself.
		knob.heightOfOneImage = view.frame.height;
		double frames = 0.0;
		readNumber (node, "sub-pixmaps", frames);
		// A frame count outside 1 to 1e6 keeps the default. A fraction is truncated, so "31.7"
		// gives 31.
		if (frames >= 1.0 && frames <= 1e6)
			knob.subPixmaps = static_cast<int> (frames);
		double frameHeight = 0.0;
		readNumber (node, "height-of-one-image", frameHeight);
		if (frameHeight > 0.0 && usableCoordinate (frameHeight))
			knob.heightOfOneImage = frameHeight;
		readFlag (node, "inverse-bitmap", knob.inverseBitmap);
		readNumber (node, "zoom-factor", knob.zoomFactor);
		readNumber (node, "value-inset", knob.valueInset);
	}

	void readMenu (const ViewNode& node, MenuSpec& menu) const
	{
		if (const std::string* fontName = node.attribute ("font"))
		{
			// An unknown font name leaves the menu's default font in place.
			if (const FontEntry* font = description.findFont (*fontName))
				menu.font = {font->fontName, font->size, font->bold, font->italic};
		}
		readColour (node, "font-color", menu.fontColour);
		readColour (node, "back-color", menu.backColour);
		readColour (node, "frame-color", menu.frameColour);
		readColour (node, "shadow-color", menu.shadowColour);
		readNumber (node, "frame-width", menu.frameWidth);
		readNumber (node, "round-rect-radius", menu.roundRectRadius);
		readKeyword (node, "text-alignment", kAlignments, menu.textAlignment);
		if (const std::string* inset = node.attribute ("text-inset"))
			menu.textInset = parsePoint (*inset).value_or (menu.textInset);
		readFlag (node, "font-antialias", menu.antialias);
		readFlag (node, "style-no-frame", menu.noFrame);
		readFlag (node, "style-round-rect", menu.roundRect);
		readFlag (node, "style-no-text", menu.noText);
		readFlag (node, "style-no-draw", menu.noDraw);
		readFlag (node, "style-shadow-text", menu.shadowText);
		readFlag (node, "menu-check-style", menu.markCurrent);
	}

	// An attribute that is absent or unreadable keeps the view's default.
	static void readNumber (const ViewNode& node, const char* name, double& target)
	{
		if (const std::string* text = node.attribute (name))
			target = parseNumber (*text).value_or (target);
	}

	template <typename Enum, std::size_t count>
	static void readKeyword (const ViewNode& node, const char* name, const Keyword<Enum> (&keywords)[count],
	                         Enum& target)
	{
		if (const std::string* text = node.attribute (name))
			target = lookUp (keywords, *text).value_or (target);
	}

	static void readFlag (const ViewNode& node, const char* name, bool& target)
	{
		if (const std::string* text = node.attribute (name))
			target = parseFlag (*text).value_or (target);
	}

	bool readColour (const ViewNode& node, const char* name, Colour& target) const
	{
		const std::string* text = node.attribute (name);
		if (!text)
			return false;
		auto colour = parseColour (*text);
		if (!colour)
		{
			// A colour of the description's own table, by name.
			if (const ColourEntry* named = description.findColour (*text))
				colour = parseColour (named->value);
		}
		if (colour)
			target = *colour;
		// The result tells readContainer whether to set the optional background colour. The menu
		// reads ignore it.
		return colour.has_value ();
	}

	const Description& description;
	const LayoutContext& context;
};

} // namespace

std::optional<ViewSpec> buildLayout (const Description& description, std::string_view templateName,
                                     const LayoutContext& context)
{
	const TemplateEntry* entry = description.findTemplate (templateName);
	if (!entry)
		return std::nullopt;
	LayoutBuilder builder (description, context);
	auto root = builder.build (entry->view);
	// Only a container may be the root. A template whose top node is another class, or fails to
	// build, yields no layout.
	if (!root || root->viewClass != ViewClass::Container)
		return std::nullopt;
	return root;
}

} // namespace mirvant::editor
