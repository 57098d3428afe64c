// Pixels for the tests, through the system's own decoder (WIC) and a WIC
// bitmap render target: under Wine, Direct2D's drawing into a window cannot
// be read back, while the same drawing into a WIC bitmap can.
#pragma once

#include "editor/platform/windows/comref.h"

#include <d2d1.h>
#include <wincodec.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace wicpixels {

using mirvant::editor::ComRef;

// Premultiplied BGRA, rows packed.
struct Image
{
	int width = 0;
	int height = 0;
	std::vector<std::uint8_t> pixels;

	const std::uint8_t* at (int x, int y) const { return pixels.data () + (static_cast<size_t> (y) * width + x) * 4; }
};

// A file of the build machine: Wine shows its root as drive Z:.
inline std::optional<std::vector<unsigned char>> readFile (const std::string& unixPath)
{
	std::ifstream in ("Z:" + unixPath, std::ios::binary);
	if (!in)
		return std::nullopt;
	return std::vector<unsigned char> ((std::istreambuf_iterator<char> (in)), std::istreambuf_iterator<char> ());
}

inline IWICImagingFactory* factory ()
{
	static IWICImagingFactory* wic = [] {
		IWICImagingFactory* made = nullptr;
		CoCreateInstance (CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
		                  reinterpret_cast<void**> (&made));
		return made;
	}();
	return wic;
}

inline Image copyPixels (IWICBitmapSource* source)
{
	Image image;
	UINT width = 0;
	UINT height = 0;
	ComRef<IWICFormatConverter> converter;
	if (!source || FAILED (factory ()->CreateFormatConverter (converter.put ()))
	    || FAILED (converter->Initialize (source, GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
	                                      WICBitmapPaletteTypeCustom))
	    || FAILED (converter->GetSize (&width, &height)))
		return image;
	image.width = static_cast<int> (width);
	image.height = static_cast<int> (height);
	image.pixels.resize (static_cast<size_t> (width) * height * 4);
	converter->CopyPixels (nullptr, width * 4, static_cast<UINT> (image.pixels.size ()), image.pixels.data ());
	return image;
}

inline Image decodePng (const std::string& unixPath)
{
	const std::wstring path = [&] {
		const std::string dos = "Z:" + unixPath;
		return std::wstring (dos.begin (), dos.end ());
	}();
	ComRef<IWICBitmapDecoder> decoder;
	ComRef<IWICBitmapFrameDecode> frame;
	if (FAILED (factory ()->CreateDecoderFromFilename (path.c_str (), nullptr, GENERIC_READ,
	                                                   WICDecodeMetadataCacheOnDemand, decoder.put ()))
	    || FAILED (decoder->GetFrame (0, frame.put ())))
		return {};
	return copyPixels (frame.get ());
}

// A software render target drawing into a WIC bitmap of this size.
struct Canvas
{
	ComRef<IWICBitmap> bitmap;
	ComRef<ID2D1RenderTarget> target;

	Canvas (ID2D1Factory* d2d, int width, int height)
	{
		factory ()->CreateBitmap (static_cast<UINT> (width), static_cast<UINT> (height), GUID_WICPixelFormat32bppPBGRA,
		                          WICBitmapCacheOnLoad, bitmap.put ());
		if (bitmap && d2d)
			d2d->CreateWicBitmapRenderTarget (
			    bitmap.get (),
			    D2D1::RenderTargetProperties (D2D1_RENDER_TARGET_TYPE_DEFAULT,
			                                  D2D1::PixelFormat (DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED),
			                                  96.0f, 96.0f),
			    target.put ());
	}

	Image read () const { return copyPixels (bitmap.get ()); }
};

// Writes the bitmap to a PNG file of the build machine, for people to look at.
inline bool savePng (IWICBitmap* bitmap, const std::string& unixPath)
{
	const std::string dos = "Z:" + unixPath;
	const std::wstring path (dos.begin (), dos.end ());
	UINT width = 0;
	UINT height = 0;
	WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
	ComRef<IWICStream> stream;
	ComRef<IWICBitmapEncoder> encoder;
	ComRef<IWICBitmapFrameEncode> frame;
	return bitmap && SUCCEEDED (bitmap->GetSize (&width, &height))
	       && SUCCEEDED (factory ()->CreateStream (stream.put ()))
	       && SUCCEEDED (stream->InitializeFromFilename (path.c_str (), GENERIC_WRITE))
	       && SUCCEEDED (factory ()->CreateEncoder (GUID_ContainerFormatPng, nullptr, encoder.put ()))
	       && SUCCEEDED (encoder->Initialize (stream.get (), WICBitmapEncoderNoCache))
	       && SUCCEEDED (encoder->CreateNewFrame (frame.put (), nullptr)) && SUCCEEDED (frame->Initialize (nullptr))
	       && SUCCEEDED (frame->SetSize (width, height)) && SUCCEEDED (frame->SetPixelFormat (&format))
	       && SUCCEEDED (frame->WriteSource (bitmap, nullptr)) && SUCCEEDED (frame->Commit ())
	       && SUCCEEDED (encoder->Commit ());
}

// The largest difference of one channel between `region` of `drawn` and
// frame `frame` (of `frameSize` rows) of `strip` scaled into it, drawn over
// opaque black. The expected picture is worked out here, not by the code
// under test: at 100 % the frame itself, at 200 % each of its pixels twice
// in both directions, at 50 % the mean of each 2 x 2 block.
inline int frameDifference (const Image& drawn, int left, int top, double zoom, const Image& strip, int frame,
                            int frameSize)
{
	const int side = static_cast<int> (frameSize * zoom);
	const int firstRow = frame * frameSize;
	int largest = 0;
	for (int y = 0; y < side; ++y)
		for (int x = 0; x < side; ++x)
			for (int c = 0; c < 3; ++c)
			{
				int expected = 0;
				if (zoom < 1.0)
				{
					for (int dy = 0; dy < 2; ++dy)
						for (int dx = 0; dx < 2; ++dx)
							expected += strip.at (2 * x + dx, firstRow + 2 * y + dy)[c];
					expected = (expected + 2) / 4;
				}
				else
				{
					const int step = zoom > 1.0 ? 2 : 1;
					expected = strip.at (x / step, firstRow + y / step)[c];
				}
				const int difference = drawn.at (left + x, top + y)[c] - expected;
				largest = std::max (largest, difference < 0 ? -difference : difference);
			}
	return largest;
}

} // namespace wicpixels
