/*
 * Decodes an editor bitmap the first time its path is asked for and keeps the result, or null for
 * a failure, in a map keyed by path, so each path is loaded and decoded at most once per store.
 * The loader given at construction supplies the bytes; the process's WIC factory decodes the first
 * frame, converts it to premultiplied 32-bit BGRA and copies it into a packed buffer. The
 * destructor calls countReleased only for non-null entries, matching the one countCreated per
 * stored image.
 */
#include "editor/platform/windows/imagestore.h"

#include "editor/platform/windows/backendcount.h"
#include "editor/platform/windows/comref.h"
#include "editor/platform/windows/windowsservices.h"

#include <wincodec.h>

#include <limits>

namespace mirvant::editor {

namespace {

// Larger than any picture of the editor; a bigger one is not ours.
constexpr UINT kMaxImageSide = 16384;

} // namespace

ImageStore::ImageStore (ResourceLoader loader) : loadResource (std::move (loader)) {}

ImageStore::~ImageStore ()
{
	for (auto& entry : images)
		if (entry.second)
			countReleased (BackEndObject::DecodedImage);
}

const DecodedImage* ImageStore::image (const std::string& path)
{
	auto found = images.find (path);
	if (found != images.end ())
		return found->second.get ();
	// The slot exists before any early return, so every failure below leaves a null that the
	// lookup above returns from then on.
	auto& slot = images[path]; // a failure is remembered as null

	IWICImagingFactory* wic = imagingFactory ();
	const auto bytes = loadResource ? loadResource (path) : std::nullopt;
	if (!wic || !bytes || bytes->empty () || bytes->size () > std::numeric_limits<DWORD>::max ())
		return nullptr;
	ComRef<IWICStream> stream;
	ComRef<IWICBitmapDecoder> decoder;
	ComRef<IWICBitmapFrameDecode> frame;
	ComRef<IWICFormatConverter> converter;
	if (FAILED (wic->CreateStream (stream.put ()))
	    || FAILED (stream->InitializeFromMemory (const_cast<BYTE*> (bytes->data ()), static_cast<DWORD> (bytes->size ())))
	    || FAILED (wic->CreateDecoderFromStream (stream.get (), nullptr, WICDecodeMetadataCacheOnDemand, decoder.put ()))
	    || FAILED (decoder->GetFrame (0, frame.put ())) || FAILED (wic->CreateFormatConverter (converter.put ()))
	    || FAILED (converter->Initialize (frame.get (), GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr,
	                                      0.0, WICBitmapPaletteTypeCustom)))
		return nullptr;
	UINT width = 0;
	UINT height = 0;
	if (FAILED (converter->GetSize (&width, &height)) || width == 0 || height == 0 || width > kMaxImageSide
	    || height > kMaxImageSide)
		return nullptr;
	auto decoded = std::make_unique<DecodedImage> ();
	decoded->width = static_cast<int> (width);
	decoded->height = static_cast<int> (height);
	// Example: 100 x 40 pixels need 100 * 40 * 4 = 16000 bytes; the size_t cast keeps the product
	// out of UINT arithmetic.
	decoded->pixels.resize (static_cast<size_t> (width) * height * 4);
	if (FAILED (converter->CopyPixels (nullptr, width * 4, static_cast<UINT> (decoded->pixels.size ()),
	                                   decoded->pixels.data ())))
		return nullptr;
	slot = std::move (decoded);
	countCreated (BackEndObject::DecodedImage);
	return slot.get ();
}

} // namespace mirvant::editor
