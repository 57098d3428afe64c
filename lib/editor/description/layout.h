// A template of the description turned into the views the editor builds:
// each view with its class, frame, bound parameter and typed attributes.
// Views the editor cannot show are left out here, so the view code only ever
// sees views it can build: unknown classes, controls whose tag names no
// parameter, views whose bitmap is not declared or not found, and views with
// an unreadable origin or size.
#pragma once

#include "editor/description/attributes.h"
#include "editor/description/model.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mirvant::editor {

enum class ViewClass
{
	Container,   // "CViewContainer"
	BitmapView,  // "CView": shows its bitmap, takes no input
	AnimKnob,    // "CAnimKnob"
	OnOffButton, // "COnOffButton"
	OptionMenu,  // "COptionMenu"
};

enum class DrawStyle
{
	Stroked,
	Filled,
	FilledAndStroked,
};

enum class TextAlignment
{
	Left,
	Center,
	Right,
};

struct Rect
{
	double x = 0.0; // relative to the parent view
	double y = 0.0;
	double width = 0.0;
	double height = 0.0;
};

struct ControlSpec
{
	std::int32_t parameterId = -1;
	double minValue = 0.0;
	double maxValue = 1.0;
	double defaultValue = 0.0;
	double wheelIncValue = 0.1;
};

struct KnobSpec
{
	int subPixmaps = 0;             // frames in the strip; 0: strip height / frame height
	double heightOfOneImage = 0.0;  // frame height in points; the view height when absent
	bool inverseBitmap = false;
	double zoomFactor = 1.5;        // how much finer a drag with Shift is
	double valueInset = 0.0;
};

struct FontSpec
{
	std::string family = "Arial";
	double size = 12.0;
	bool bold = false;
	bool italic = false;
};

struct MenuSpec
{
	FontSpec font;
	Colour fontColour {255, 255, 255, 255};
	Colour backColour {0, 0, 0, 255};
	Colour frameColour {0, 0, 0, 255};
	Colour shadowColour {0, 0, 0, 255};
	double frameWidth = 1.0;
	double roundRectRadius = 6.0;
	TextAlignment textAlignment = TextAlignment::Center;
	Point textInset;
	bool antialias = true;
	bool noFrame = false;
	bool roundRect = false;
	bool noText = false;
	bool noDraw = false;
	bool shadowText = false;
	// "menu-check-style": whether the popup list marks the current entry.
	// Marked unless the description says otherwise.
	bool markCurrent = true;
};

struct ViewSpec
{
	ViewClass viewClass = ViewClass::Container;
	Rect frame;
	std::string bitmapPath; // file name of the view's bitmap; empty: none
	bool transparent = false;
	bool mouseEnabled = true;
	bool wantsFocus = false;
	double opacity = 1.0;

	// Containers.
	std::optional<Colour> backgroundColour;
	DrawStyle backgroundDrawStyle = DrawStyle::Filled;

	ControlSpec control; // knobs, buttons and menus
	KnobSpec knob;
	MenuSpec menu;

	std::vector<ViewSpec> children; // drawing order: later on top
};

struct LayoutContext
{
	// Whether the editor has a parameter with this ID to bind a control to.
	std::function<bool (std::int32_t parameterId)> parameterExists;
	// Whether a bitmap file of this name can be loaded.
	std::function<bool (const std::string& path)> bitmapExists;
};

// The named template as a tree of views, or nothing when there is no such
// template or its own class, origin or size cannot be used.
std::optional<ViewSpec> buildLayout (const Description& description, std::string_view templateName,
                                     const LayoutContext& context);

} // namespace mirvant::editor
