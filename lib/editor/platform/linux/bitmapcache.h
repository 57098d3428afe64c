// The bitmaps of one editor window as cairo surfaces: each PNG decoded once
// per process (decoding the knob strips takes longer than anything else an
// opening editor does, and every editor shows the same ones), and each part
// of it (one frame of a strip) scaled once per destination size with a good
// filter, per window. Drawing then only copies pixels.
#pragma once

#include "editor/platform/painter.h"

#include <cairo.h>

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace mirvant::editor {

struct SurfaceRelease
{
	void operator() (cairo_surface_t* surface) const { cairo_surface_destroy (surface); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

// A PNG from the editor's resources as an ARGB32 image, or null when it is
// missing or not a PNG cairo can read.
SurfacePtr decodePngResource (const std::string& name);

class BitmapCache
{
public:
	// The part `source` of the bitmap `path` (in its own pixels) scaled to
	// width x height, or null when the bitmap cannot be loaded or the part
	// lies outside it. The surface stays owned by the cache.
	cairo_surface_t* scaledPart (const std::string& path, const PixelRect& source, int width, int height);

	// How many scaled parts are kept (tests watch that each is made once).
	std::size_t scaledCount () const { return scaled.size (); }
	std::size_t scaledBytes () const { return bytes; }

private:
	cairo_surface_t* original (const std::string& path);

	using Key = std::tuple<std::string, int, int, int, int, int, int>;
	std::map<std::string, std::shared_ptr<cairo_surface_t>> originals; // null: failed, not tried again
	std::map<Key, SurfacePtr> scaled;
	std::size_t bytes = 0;
};

} // namespace mirvant::editor
