// A full redraw of the editor at 200 % (2400 x 600 pixels) and the redraw
// that one knob's change causes, through the cairo painter with its bitmap
// cache warm, as an open editor draws. Each reports "vs_copy": its time over
// that of a plain cairo copy of the same number of pixels (the least any
// redraw of them costs), measured in the same run.
#include "editor/description/layout.h"
#include "editor/description/reader.h"
#include "editor/platform/linux/bitmapcache.h"
#include "editor/platform/linux/cairopainter.h"
#include "editor/view/editorframe.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

namespace {

using namespace mirvant::editor;

const std::string kResources = TAMSIREL_RESOURCE_DIR;
constexpr double kScale = 2.0;
constexpr int kWidth = 2400;
constexpr int kHeight = 600;

bool fileExists (const std::string& path)
{
	struct stat status {};
	return stat (path.c_str (), &status) == 0 && S_ISREG (status.st_mode);
}

// The bitmaps named by absolute paths, so the bench finds them wherever it runs.
void useAbsolutePaths (ViewSpec& view)
{
	if (!view.bitmapPath.empty ())
		view.bitmapPath = kResources + "/" + view.bitmapPath;
	for (auto& child : view.children)
		useAbsolutePaths (child);
}

std::optional<ViewSpec> editorLayout (const std::function<bool (std::int32_t)>& exists)
{
	std::ifstream file (kResources + "/TMSL_editor.uidesc", std::ios::binary);
	const std::string text ((std::istreambuf_iterator<char> (file)), std::istreambuf_iterator<char> ());
	const ReadResult read = readDescription (text.data (), text.size ());
	if (!read.description)
		return std::nullopt;
	LayoutContext context;
	context.parameterExists = exists;
	context.bitmapExists = [] (const std::string& path) { return fileExists (kResources + "/" + path); };
	auto layout = buildLayout (*read.description, "view", context);
	if (layout)
		useAbsolutePaths (*layout);
	return layout;
}

// The ten parameters as the controller has them, kept in a table.
class TableParameters : public ParameterAccess
{
public:
	TableParameters ()
	{
		steps = {{0, 1}, {1, 6}, {2, 20}, {3, 6}, {4, 20}, {5, 20}, {6, 20}, {7, 20}, {8, 20}, {9, 20}};
		for (const auto& [id, count] : steps)
			values[id] = 0.5;
	}
	bool exists (ParameterId id) const override { return steps.count (id) != 0; }
	int stepCount (ParameterId id) const override { return exists (id) ? steps.at (id) : 0; }
	double defaultNormalized (ParameterId) const override { return 0.5; }
	double normalized (ParameterId id) const override { return exists (id) ? values.at (id) : 0.0; }
	double toPlain (ParameterId id, double v) const override { return std::floor (v * stepCount (id) + 0.5); }
	double toNormalized (ParameterId id, double plain) const override
	{
		return stepCount (id) ? plain / stepCount (id) : 0.0;
	}
	std::vector<std::string> entryTexts (ParameterId id) const override
	{
		std::vector<std::string> texts;
		for (int i = 0; i <= stepCount (id); ++i)
			texts.push_back (std::to_string (50 + 25 * i) + "%");
		return texts;
	}
	void beginEdit (ParameterId) override {}
	void performEdit (ParameterId id, double v) override { values[id] = v; }
	void endEdit (ParameterId) override {}

	std::map<ParameterId, int> steps;
	std::map<ParameterId, double> values;
};

// Keeps what the frame asks to repaint.
class InvalidationLog : public PlatformWindow
{
public:
	void setSize (int, int) override {}
	void invalidate (const PixelRect& rect) override { dirty = boundingUnion (dirty, rect); }
	void startTimer (int) override {}
	void stopTimer () override {}
	void setMouseCapture (bool) override {}
	void popupList (const std::vector<std::string>&, int, const PixelRect&, std::function<void (int)>) override {}
	void closePopup () override {}
	PixelRect dirty;
};

struct Rig
{
	Rig ()
	: layout (editorLayout ([this] (std::int32_t id) { return parameters.exists (id); })),
	  frame (layout ? &*layout : nullptr, parameters),
	  surface (cairo_image_surface_create (CAIRO_FORMAT_ARGB32, kWidth, kHeight)),
	  cr (cairo_create (surface)),
	  painter (cr, bitmaps)
	{
		frame.setScale (kScale, 1.0);
		frame.open (window);
	}
	~Rig ()
	{
		frame.close ();
		cairo_destroy (cr);
		cairo_surface_destroy (surface);
	}
	void paint (const PixelRect& rect)
	{
		cairo_save (cr);
		painter.setClip (rect);
		frame.onPaint (painter, rect);
		cairo_restore (cr);
		cairo_surface_flush (surface);
	}

	TableParameters parameters;
	std::optional<ViewSpec> layout;
	EditorFrame frame;
	InvalidationLog window;
	BitmapCache bitmaps;
	cairo_surface_t* surface;
	cairo_t* cr;
	CairoPainter painter;
};

// Seconds per plain copy of `rect` from one image to another.
double copySeconds (const PixelRect& rect)
{
	cairo_surface_t* from = cairo_image_surface_create (CAIRO_FORMAT_ARGB32, kWidth, kHeight);
	cairo_surface_t* to = cairo_image_surface_create (CAIRO_FORMAT_ARGB32, kWidth, kHeight);
	// Pixels of their own: cairo skips work on an image it knows is empty.
	cairo_t* fill = cairo_create (from);
	cairo_set_source_rgba (fill, 0.2, 0.4, 0.6, 0.8);
	cairo_paint (fill);
	cairo_destroy (fill);
	cairo_t* cr = cairo_create (to);
	cairo_set_operator (cr, CAIRO_OPERATOR_SOURCE);
	cairo_set_source_surface (cr, from, 0, 0);
	constexpr int kRounds = 200;
	const auto start = std::chrono::steady_clock::now ();
	for (int i = 0; i < kRounds; ++i)
	{
		cairo_rectangle (cr, rect.x, rect.y, rect.width, rect.height);
		cairo_fill (cr);
		cairo_surface_flush (to);
	}
	const std::chrono::duration<double> took = std::chrono::steady_clock::now () - start;
	cairo_destroy (cr);
	cairo_surface_destroy (to);
	cairo_surface_destroy (from);
	return took.count () / kRounds;
}

void fullRedrawAt200 (benchmark::State& state)
{
	Rig rig;
	if (!rig.layout)
	{
		state.SkipWithError ("the editor description could not be read");
		return;
	}
	const PixelRect all {0, 0, kWidth, kHeight};
	rig.paint (all); // the bitmaps scaled once, as after opening
	const auto start = std::chrono::steady_clock::now ();
	for (auto _ : state)
		rig.paint (all);
	const std::chrono::duration<double> took = std::chrono::steady_clock::now () - start;
	state.counters["vs_copy"] = took.count () / static_cast<double> (state.iterations ()) / copySeconds (all);
	state.counters["pixels"] = static_cast<double> (kWidth) * kHeight;
}

void oneKnobChangeAt200 (benchmark::State& state)
{
	Rig rig;
	if (!rig.layout)
	{
		state.SkipWithError ("the editor description could not be read");
		return;
	}
	rig.paint ({0, 0, kWidth, kHeight});
	// The "650" knob: 100 x 100 points at (503, 149).
	const PixelRect knob {1006, 298, 200, 200};
	int index = 0;
	// Every value of the knob scaled once, as a drag over its range leaves them.
	for (int i = 0; i <= 20; ++i)
	{
		rig.frame.parameterChanged (6, i / 20.0);
		rig.paint (knob);
	}
	double dirtyPixels = 0.0;
	const auto start = std::chrono::steady_clock::now ();
	for (auto _ : state)
	{
		index = (index + 1) % 21;
		rig.window.dirty = {};
		rig.frame.parameterChanged (6, index / 20.0);
		if (intersection (rig.window.dirty, knob) != rig.window.dirty || rig.window.dirty.empty ())
		{
			state.SkipWithError ("the change invalidated more than the knob");
			return;
		}
		rig.paint (rig.window.dirty);
		dirtyPixels = static_cast<double> (rig.window.dirty.width) * rig.window.dirty.height;
	}
	const std::chrono::duration<double> took = std::chrono::steady_clock::now () - start;
	state.counters["vs_copy"] = took.count () / static_cast<double> (state.iterations ()) / copySeconds (knob);
	state.counters["pixels"] = dirtyPixels;
}

} // namespace

BENCHMARK (fullRedrawAt200)->Unit (benchmark::kMillisecond);
BENCHMARK (oneKnobChangeAt200)->Unit (benchmark::kMicrosecond);
