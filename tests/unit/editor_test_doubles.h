// Stand-ins for what lies around the editor's views: a platform window that
// records what the frame asks of it, a painter that records every drawing
// call, and a table of parameters that records the edits. With them every
// view behaviour runs without a windowing system or the SDK.
#pragma once

#include "editor/description/layout.h"
#include "editor/description/reader.h"
#include "editor/platform/painter.h"
#include "editor/platform/platformwindow.h"
#include "editor/view/parameteraccess.h"
#include "editor_test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace mirvant::editor::test {

// Lets gtest print PixelRect values as {x, y, width, height} in failure messages.
inline std::ostream& operator<< (std::ostream& out, const PixelRect& rect)
{
	return out << "{" << rect.x << ", " << rect.y << ", " << rect.width << ", " << rect.height << "}";
}

// The fake window only records calls. sizes and invalidated keep every request in order, so tests
// can clear them and then check just their own step.
class FakeWindow : public PlatformWindow
{
public:
	struct Popup
	{
		std::vector<std::string> entries;
		int marked = -1;
		PixelRect anchor;
		std::function<void (int)> chosen;
	};

	// Sizes are stored as rects at the origin so tests compare them with PixelRect.
	void setSize (int w, int h) override { sizes.push_back ({0, 0, w, h}); }
	void invalidate (const PixelRect& rect) override { invalidated.push_back (rect); }
	void startTimer (int periodMilliseconds) override { timerPeriod = periodMilliseconds; }
	// A timerPeriod of 0 means no timer is running.
	void stopTimer () override { timerPeriod = 0; }
	void setMouseCapture (bool captured) override { capture = captured; }
	void popupList (const std::vector<std::string>& entries, int marked, const PixelRect& anchor,
	                std::function<void (int)> chosen) override
	{
		// A new popup replaces any open one, and popupsOpened counts each one.
		popup = Popup {entries, marked, anchor, std::move (chosen)};
		++popupsOpened;
	}
	void closePopup () override { popup.reset (); }

	// The user picks an entry of the open popup.
	void choose (int index)
	{
		ASSERT_TRUE (popup);
		// The callback is moved out and the popup cleared before the call. A popup opened by the
		// callback therefore survives, and the callback stays alive while it runs.
		auto chosen = std::move (popup->chosen);
		popup.reset ();
		chosen (index);
	}

	std::vector<PixelRect> sizes;
	std::vector<PixelRect> invalidated;
	int timerPeriod = 0;
	bool capture = false;
	std::optional<Popup> popup;
	int popupsOpened = 0;
};

// Each drawing call is kept in order. A bitmap records the clip in force when it was drawn, so
// tests can check what a partial redraw used.
class RecordingPainter : public Painter
{
public:
	struct Bitmap
	{
		std::string path;
		PixelRect source;
		PixelRect destination;
		double opacity;
		PixelRect clip;
	};
	struct Fill
	{
		PixelRect rect;
		Colour colour;
		// Fills and strokes share one list, so their relative order is kept.
		double lineWidth; // 0 for a fill
	};
	struct Text
	{
		std::string text;
		PixelRect box;
		FontSpec font;
		double pixelSize;
		Colour colour;
		TextAlignment alignment;
	};

	void setClip (const PixelRect& rect) override { clip = rect; }
	void drawBitmap (const std::string& path, const PixelRect& source, const PixelRect& destination,
	                 double opacity) override
	{
		bitmaps.push_back ({path, source, destination, opacity, clip});
	}
	void fillRect (const PixelRect& rect, const Colour& colour) override { fills.push_back ({rect, colour, 0.0}); }
	void strokeRect (const PixelRect& rect, const Colour& colour, double lineWidth) override
	{
		fills.push_back ({rect, colour, lineWidth});
	}
	void drawText (std::string_view text, const PixelRect& box, const FontSpec& font, double pixelSize,
	               const Colour& colour, TextAlignment alignment, bool /*antialias*/) override
	{
		texts.push_back ({std::string (text), box, font, pixelSize, colour, alignment});
	}

	// Finds the first bitmap drawn with that path, or null. The pointer becomes invalid once
	// bitmaps grows.
	const Bitmap* bitmapOf (const std::string& path) const
	{
		for (const auto& bitmap : bitmaps)
			if (bitmap.path == path)
				return &bitmap;
		return nullptr;
	}

	PixelRect clip;
	std::vector<Bitmap> bitmaps;
	std::vector<Fill> fills;
	std::vector<Text> texts;
};

// One edit as the host would see it.
struct Edit
{
	char kind; // 'b'egin, 'p'erform, 'e'nd
	ParameterId id;
	double value = 0.0;

	friend bool operator== (const Edit& a, const Edit& b)
	{
		// The value matters only for performs. The 1e-12 tolerance lets computed values such as
		// index / 20.0 match written fractions.
		return a.kind == b.kind && a.id == b.id && (a.kind != 'p' || std::abs (a.value - b.value) < 1e-12);
	}
	friend std::ostream& operator<< (std::ostream& out, const Edit& edit)
	{
		out << edit.kind << "(" << edit.id;
		if (edit.kind == 'p')
			out << ", " << edit.value;
		return out << ")";
	}
};

// These build the expected edit sequences that tests compare with edits.
inline Edit begin (ParameterId id) { return {'b', id}; }
inline Edit perform (ParameterId id, double value) { return {'p', id, value}; }
inline Edit end (ParameterId id) { return {'e', id}; }

// Parameters as the controller publishes them: lists convert by entry index,
// the switch (a plain parameter) keeps its normalized value as plain value.
class TableParameters : public ParameterAccess
{
public:
	struct Entry
	{
		int steps;
		double defaultValue;
		double value;
		bool list;
		std::vector<std::string> texts;
	};

	// Each entry is {steps, default, value, list, texts}. Id 0 is a two-state switch that is not a
	// list. Id 1 has seven texts. Id 2 starts at 1.0 and id 3 has six steps. Ids 4 to 9 have
	// twenty steps, with 5 to 9 starting at 0.5.
	TableParameters ()
	{
		table[0] = {1, 0.0, 0.0, false, {"Off", "On"}};
		table[1] = {6, 0.0, 0.0, true, {"50%", "75%", "100%", "125%", "150%", "175%", "200%"}};
		table[2] = {20, 1.0, 1.0, true, {}};
		table[3] = {6, 0.0, 0.0, true, {}};
		table[4] = {20, 0.0, 0.0, true, {}};
		for (ParameterId id = 5; id <= 9; ++id)
			table[id] = {20, 0.5, 0.5, true, {}};
	}

	// Erasing an entry from table makes that parameter absent to the code under test.
	bool exists (ParameterId id) const override { return table.count (id) != 0; }
	int stepCount (ParameterId id) const override { return exists (id) ? table.at (id).steps : 0; }
	double defaultNormalized (ParameterId id) const override { return exists (id) ? table.at (id).defaultValue : 0; }
	double normalized (ParameterId id) const override { return exists (id) ? table.at (id).value : 0.0; }
	double toPlain (ParameterId id, double value) const override
	{
		if (!exists (id) || !table.at (id).list)
			return value;
		const int steps = table.at (id).steps;
		// For lists, the plain value is the entry index, clamped to the last entry. With six
		// steps, 4/6 gives floor(4.67) = 4, which is "150%" for id 1. 1.0 gives floor(7) = 7,
		// clamped to 6.
		return std::min (static_cast<double> (steps), std::floor (value * (steps + 1)));
	}
	double toNormalized (ParameterId id, double plain) const override
	{
		if (!exists (id) || !table.at (id).list)
			return plain;
		// This is the inverse for lists: entry 4 of six steps gives 4/6.
		return plain / table.at (id).steps;
	}
	std::vector<std::string> entryTexts (ParameterId id) const override
	{
		return exists (id) ? table.at (id).texts : std::vector<std::string> {};
	}
	void beginEdit (ParameterId id) override { edits.push_back (begin (id)); }
	void performEdit (ParameterId id, double value) override
	{
		edits.push_back (perform (id, value));
		// Storing the value makes later reads show the edit. operator[] also adds an entry for an
		// unknown id.
		table[id].value = value;
	}
	void endEdit (ParameterId id) override { edits.push_back (end (id)); }

	std::map<ParameterId, Entry> table;
	std::vector<Edit> edits;
};

// The template of a description's text, with every bitmap taken as present
// unless `bitmapExists` says otherwise.
inline std::optional<ViewSpec> layoutOf (
    const std::string& text,
    const std::function<bool (const std::string&)>& bitmapExists = [] (const std::string&) { return true; },
    const std::function<bool (std::int32_t)>& parameterExists = [] (std::int32_t id) { return id >= 0 && id <= 9; })
{
	// An unreadable description gives no template. Otherwise, the "view" template is built with
	// the two callbacks as the layout's existence checks.
	ReadResult read = readDescription (text.data (), text.size ());
	if (!read.description)
		return std::nullopt;
	return buildLayout (*read.description, "view", {parameterExists, bitmapExists});
}

// The committed description's template.
inline std::optional<ViewSpec> committedLayout (
    const std::function<bool (const std::string&)>& bitmapExists = [] (const std::string&) { return true; },
    const std::function<bool (std::int32_t)>& parameterExists = [] (std::int32_t id) { return id >= 0 && id <= 9; })
{
	// By default every bitmap is taken as present and parameter ids 0 to 9 exist, matching
	// TableParameters.
	return layoutOf (committedDescription (), bitmapExists, parameterExists);
}

} // namespace mirvant::editor::test
