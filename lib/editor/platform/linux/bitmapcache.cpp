/*
 * Decodes PNG resources into cairo surfaces and caches them in two layers. Decoded originals are
 * shared by all windows under a mutex, up to 64 MiB. Scaled parts belong to one BitmapCache, up to
 * 96 MiB. scaledPart checks its own map, otherwise fetches the original through original and
 * decodeShared, checks that the part lies inside it, copies the part out, scales it and stores it.
 */
#include "editor/platform/linux/bitmapcache.h"

#include "editor/resources.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace mirvant::editor {

namespace {

// A drag over a knob's whole range at 200 % visits every frame; the cache
// starts afresh rather than grow past this.
constexpr std::size_t kMaxScaledBytes = 96u * 1024u * 1024u;
// No view of the editor comes near this size in device pixels.
constexpr int kMaxScaledSide = 16384;

struct PngReader
{
	const std::vector<unsigned char>* data;
	std::size_t offset;
};

// cairo's PNG stream callback: it hands out the next length bytes, or fails the decode when fewer
// remain. The subtraction cannot wrap, because offset only grows by lengths that fitted.
cairo_status_t readPng (void* closure, unsigned char* out, unsigned int length)
{
	auto* reader = static_cast<PngReader*> (closure);
	if (reader->data->size () - reader->offset < length)
		return CAIRO_STATUS_READ_ERROR;
	std::memcpy (out, reader->data->data () + reader->offset, length);
	reader->offset += length;
	return CAIRO_STATUS_SUCCESS;
}

// The part copied into a surface of its own, so the filter's padding repeats
// the part's own edge and never reads the neighbouring frame of the strip.
SurfacePtr copyPart (cairo_surface_t* image, const PixelRect& part)
{
	SurfacePtr copy (cairo_image_surface_create (CAIRO_FORMAT_ARGB32, part.width, part.height));
	if (cairo_surface_status (copy.get ()) != CAIRO_STATUS_SUCCESS)
		return nullptr;
	cairo_t* cr = cairo_create (copy.get ());
	cairo_set_operator (cr, CAIRO_OPERATOR_SOURCE);
	// Offsetting by the part's origin puts that corner at (0, 0) of the copy, and the copy's own
	// size cuts off the rest of the strip.
	cairo_set_source_surface (cr, image, -part.x, -part.y);
	cairo_paint (cr);
	cairo_destroy (cr);
	return copy;
}

// Decoded bitmaps shared by the windows of this process until the module
// is unloaded, up to a bound; what does not fit stays with its window.
constexpr std::size_t kMaxSharedBytes = 64u * 1024u * 1024u;

struct SharedOriginals
{
	std::mutex lock;
	std::map<std::string, std::shared_ptr<cairo_surface_t>> images;
	std::size_t bytes = 0;
};

SharedOriginals& sharedOriginals ()
{
	static SharedOriginals shared;
	return shared;
}

// Entries are keyed by the resolved resource path. The lock is released while decoding, so other
// windows are not held up by a slow PNG.
std::shared_ptr<cairo_surface_t> decodeShared (const std::string& name)
{
	SharedOriginals& shared = sharedOriginals ();
	const std::string key = resourcePath (name);
	{
		std::lock_guard<std::mutex> guard (shared.lock);
		if (const auto found = shared.images.find (key); found != shared.images.end ())
			return found->second;
	}
	SurfacePtr decoded = decodePngResource (name);
	if (!decoded)
		return nullptr;
	const std::size_t size = static_cast<std::size_t> (cairo_image_surface_get_stride (decoded.get ())) *
	                         static_cast<std::size_t> (cairo_image_surface_get_height (decoded.get ()));
	// The shared_ptr takes over destroying the surface, so an image lives as long as any window
	// holds it, whether or not it was shared.
	std::shared_ptr<cairo_surface_t> image (decoded.release (), SurfaceRelease ());
	std::lock_guard<std::mutex> guard (shared.lock);
	// An image past the 64 MiB bound, or one whose path resolved to empty, goes to this window
	// only.
	if (shared.bytes + size <= kMaxSharedBytes && !key.empty ())
	{
		shared.images.emplace (key, image);
		shared.bytes += size;
	}
	return image;
}

// PAD repeats the part's edge pixels beyond its bounds so that the filter does not fade the
// borders towards transparent. The scale factors map the part's pixels onto width x height.
SurfacePtr scale (cairo_surface_t* part, int partWidth, int partHeight, int width, int height)
{
	SurfacePtr result (cairo_image_surface_create (CAIRO_FORMAT_ARGB32, width, height));
	if (cairo_surface_status (result.get ()) != CAIRO_STATUS_SUCCESS)
		return nullptr;
	cairo_t* cr = cairo_create (result.get ());
	cairo_scale (cr, static_cast<double> (width) / partWidth, static_cast<double> (height) / partHeight);
	cairo_set_source_surface (cr, part, 0, 0);
	cairo_pattern_t* pattern = cairo_get_source (cr);
	cairo_pattern_set_extend (pattern, CAIRO_EXTEND_PAD);
	cairo_pattern_set_filter (pattern, CAIRO_FILTER_GOOD);
	cairo_set_operator (cr, CAIRO_OPERATOR_SOURCE);
	cairo_paint (cr);
	cairo_destroy (cr);
	cairo_surface_flush (result.get ());
	return result;
}

} // namespace

// A failed decode still yields a surface in an error state; its status is checked, and SurfacePtr
// destroys it when null is returned.
SurfacePtr decodePngResource (const std::string& name)
{
	const auto data = loadResource (name);
	if (!data)
		return nullptr;
	PngReader reader {&*data, 0};
	SurfacePtr image (cairo_image_surface_create_from_png_stream (&readPng, &reader));
	if (cairo_surface_status (image.get ()) != CAIRO_STATUS_SUCCESS)
		return nullptr;
	return image;
}

cairo_surface_t* BitmapCache::original (const std::string& path)
{
	auto found = originals.find (path);
	if (found == originals.end ())
		found = originals.emplace (path, decodeShared (path)).first;
	return found->second.get ();
}

cairo_surface_t* BitmapCache::scaledPart (const std::string& path, const PixelRect& source, int width,
                                          int height)
{
	// Sizes are refused before any lookup, so a zero or oversized destination never decodes
	// anything.
	if (width <= 0 || height <= 0 || width > kMaxScaledSide || height > kMaxScaledSide || source.empty ())
		return nullptr;
	const Key key {path, source.x, source.y, source.width, source.height, width, height};
	if (const auto found = scaled.find (key); found != scaled.end ())
		return found->second.get ();

	cairo_surface_t* image = original (path);
	if (!image)
		return nullptr;
	const PixelRect bounds {0, 0, cairo_image_surface_get_width (image), cairo_image_surface_get_height (image)};
	// The part must lie wholly inside the image: a frame past the end of a strip gives null rather
	// than a partial frame.
	if (intersection (bounds, source) != source)
		return nullptr;

	SurfacePtr part = copyPart (image, source);
	SurfacePtr result = part ? scale (part.get (), source.width, source.height, width, height) : nullptr;
	if (!result)
		return nullptr;
	// Counted as 4 bytes per ARGB32 pixel, so 100 x 100 is 40000 bytes.
	const std::size_t size = static_cast<std::size_t> (width) * height * 4;
	// An overflow drops every scaled part at once instead of evicting some. Surfaces returned
	// earlier are valid only until that happens, and the new part then becomes the first entry
	// counted.
	if (bytes + size > kMaxScaledBytes)
	{
		scaled.clear ();
		bytes = 0;
	}
	bytes += size;
	return scaled.emplace (key, std::move (result)).first->second.get ();
}

} // namespace mirvant::editor
