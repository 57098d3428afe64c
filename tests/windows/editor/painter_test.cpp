// The Direct2D painter, read back through a WIC bitmap render target: the
// editor's bitmaps at 50, 100 and 200 % against their frames decoded by the
// system's own decoder, fills, frames, clipping, text, bad bitmaps, the
// scaling rule itself, and that everything made is released again.
#include "check.h"
#include "wicpixels.h"
#include "winefonts.h"

#include "editor/platform/windows/backendcount.h"
#include "editor/platform/windows/direct2dpainter.h"
#include "editor/platform/windows/pixelscale.h"
#include "editor/platform/windows/windowsservices.h"

#include <cmath>
#include <cstdlib>

using namespace mirvant::editor;
using wicpixels::Canvas;
using wicpixels::Image;

namespace {

const std::string kResources = TAMSIREL_RESOURCE_DIR;

std::optional<std::vector<unsigned char>> loadTestResource (const std::string& name)
{
	if (name == "broken.png")
		return std::vector<unsigned char> {0x89, 'P', 'N', 'G', 1, 2, 3};
	return wicpixels::readFile (kResources + "/" + name);
}

// Begins a picture over opaque black, the whole canvas as the clip.
void startDrawing (Canvas& canvas, Direct2DPainter& painter, int width, int height)
{
	canvas.target->BeginDraw ();
	painter.beginPaint (canvas.target.get ());
	canvas.target->Clear (D2D1::ColorF (0, 0, 0, 1));
	painter.setClip ({0, 0, width, height});
}

void checkScalingRule ()
{
	// 2 x 2 pixels: a whole-number enlargement repeats, a halving averages.
	const std::uint8_t source[16] = {0, 0, 0, 255, 100, 100, 100, 255, 200, 200, 200, 255, 40, 40, 40, 255};
	const auto doubled = scalePixels (source, 8, 2, 2, 4, 4);
	CHECK (doubled.size () == 64);
	CHECK (doubled[0] == 0 && doubled[4] == 0 && doubled[8] == 100 && doubled[12] == 100);
	CHECK (doubled[2 * 16 + 0] == 200 && doubled[3 * 16 + 12] == 40);
	const auto halved = scalePixels (source, 8, 2, 2, 1, 1);
	CHECK (halved.size () == 4 && halved[0] == 85 && halved[3] == 255);
	// A uniform picture stays uniform at any factor.
	std::vector<std::uint8_t> grey (7 * 5 * 4, 77);
	for (const auto& pixel : scalePixels (grey.data (), 7 * 4, 7, 5, 11, 3))
		if (!CHECK (pixel == 77))
			break;
	CHECK (scalePixels (source, 8, 2, 2, 0, 3).empty ());
	CHECK (scalePixels (nullptr, 8, 2, 2, 1, 1).empty ());
}

void checkBitmapsAtZoom ()
{
	const Image magenta = wicpixels::decodePng (kResources + "/TMSL_knob_magenta.png");
	const Image bypass = wicpixels::decodePng (kResources + "/TMSL_bypass.png");
	CHECK (magenta.width == 100 && magenta.height == 10500);
	CHECK (bypass.width == 100 && bypass.height == 200);
	if (magenta.pixels.empty () || bypass.pixels.empty ())
		return;

	struct Case
	{
		const Image* strip;
		const char* path;
		int frame;
		int frameSize;
	};
	// "650" at its default shows frame 52; bypass on shows its lower frame.
	const Case cases[] = {{&magenta, "TMSL_knob_magenta.png", 52, 100},
	                      {&magenta, "TMSL_knob_magenta.png", 104, 100},
	                      {&bypass, "TMSL_bypass.png", 1, 100}};
	for (const double zoom : {0.5, 1.0, 2.0})
	{
		Canvas canvas (direct2DFactory (), 260, 260);
		CHECK (canvas.target.get () != nullptr);
		if (!canvas.target)
			return;
		Direct2DPainter painter (std::make_shared<ImageStore> (loadTestResource));
		startDrawing (canvas, painter, 260, 260);
		for (const Case& item : cases)
		{
			const int side = static_cast<int> (item.frameSize * zoom);
			painter.drawBitmap (item.path, {0, item.frame * item.frameSize, item.frameSize, item.frameSize},
			                    {30, 30, side, side}, 1.0);
			painter.endPaint ();
			CHECK (SUCCEEDED (canvas.target->EndDraw ()));
			const int difference = wicpixels::frameDifference (canvas.read (), 30, 30, zoom, *item.strip, item.frame,
			                                                   item.frameSize);
			if (!CHECK (difference <= 2))
				std::printf ("  %s frame %d at %.0f %%: differs by %d\n", item.path, item.frame, zoom * 100,
				             difference);
			startDrawing (canvas, painter, 260, 260);
		}
		painter.endPaint ();
		canvas.target->EndDraw ();
	}
}

void checkFillsClipAndCache ()
{
	Canvas canvas (direct2DFactory (), 64, 64);
	if (!CHECK (canvas.target.get () != nullptr))
		return;
	{
		Direct2DPainter painter (std::make_shared<ImageStore> (loadTestResource));
		startDrawing (canvas, painter, 64, 64);
		painter.strokeRect ({0, 0, 64, 64}, {255, 0, 0, 255}, 1.0);
		// Only the clip's part of a larger fill is painted.
		painter.setClip ({10, 10, 20, 20});
		painter.fillRect ({0, 0, 64, 64}, {0, 0, 255, 255});
		// The same part twice is scaled once; a missing, a broken and an
		// out-of-strip bitmap draw nothing.
		painter.setClip ({0, 0, 64, 64});
		painter.drawBitmap ("TMSL_bypass.png", {0, 0, 100, 100}, {40, 40, 20, 20}, 1.0);
		painter.drawBitmap ("TMSL_bypass.png", {0, 0, 100, 100}, {40, 40, 20, 20}, 1.0);
		CHECK (liveBackEndObjects (BackEndObject::Bitmap) == 1);
		painter.drawBitmap ("missing.png", {0, 0, 10, 10}, {2, 40, 10, 10}, 1.0);
		painter.drawBitmap ("broken.png", {0, 0, 10, 10}, {2, 40, 10, 10}, 1.0);
		painter.drawBitmap ("TMSL_bypass.png", {0, 150, 100, 100}, {2, 40, 10, 10}, 1.0);
		painter.drawBitmap ("TMSL_bypass.png", {0, 0, 100, 100}, {2, 40, 0, 10}, 1.0);
		CHECK (liveBackEndObjects (BackEndObject::Bitmap) == 1);
		painter.endPaint ();
		CHECK (SUCCEEDED (canvas.target->EndDraw ()));
		CHECK (liveBackEndObjects () > 0);
	}
	CHECK (liveBackEndObjects () == 0);

	const Image drawn = canvas.read ();
	auto is = [&] (int x, int y, int b, int g, int r) {
		const std::uint8_t* p = drawn.at (x, y);
		return p[0] == b && p[1] == g && p[2] == r && p[3] == 255;
	};
	CHECK (is (0, 0, 0, 0, 255) && is (63, 0, 0, 0, 255) && is (0, 63, 0, 0, 255) && is (63, 63, 0, 0, 255));
	CHECK (is (1, 1, 0, 0, 0) && is (62, 32, 0, 0, 0)); // a frame of one pixel
	CHECK (is (10, 10, 255, 0, 0) && is (29, 29, 255, 0, 0));
	CHECK (is (9, 20, 0, 0, 0) && is (30, 20, 0, 0, 0) && is (20, 30, 0, 0, 0));
	CHECK (is (5, 45, 0, 0, 0)); // where the bad bitmaps would have gone
}

void checkText ()
{
	Canvas canvas (direct2DFactory (), 120, 40);
	if (!CHECK (canvas.target.get () != nullptr))
		return;
	{
		Direct2DPainter painter (std::make_shared<ImageStore> (loadTestResource));
		startDrawing (canvas, painter, 120, 40);
		FontSpec arial;
		arial.family = "Arial";
		arial.size = 20.0;
		arial.bold = true;
		painter.drawText ("100%", {0, 0, 120, 40}, arial, 20.0, {255, 255, 255, 255}, TextAlignment::Center, true);
		painter.endPaint ();
		CHECK (SUCCEEDED (canvas.target->EndDraw ()));
		CHECK (liveBackEndObjects (BackEndObject::TextFormat) == 1);
	}
	// Ink centred in the box, within a few pixels, and of a 20-pixel font's height.
	const Image drawn = canvas.read ();
	double sum = 0.0;
	double weighted = 0.0;
	int top = 40;
	int bottom = -1;
	for (int y = 0; y < 40; ++y)
		for (int x = 0; x < 120; ++x)
		{
			const int ink = drawn.at (x, y)[1];
			sum += ink;
			weighted += ink * x;
			if (ink > 128)
			{
				top = std::min (top, y);
				bottom = std::max (bottom, y);
			}
		}
	CHECK (sum > 0.0);
	if (sum > 0.0)
		CHECK (std::fabs (weighted / sum - 60.0) < 4.0);
	CHECK (bottom - top >= 10 && bottom - top <= 20);
	CHECK (std::abs ((top + bottom) / 2 - 20) <= 3);
}

} // namespace

int main ()
{
	CoInitializeEx (nullptr, COINIT_APARTMENTTHREADED);
	replaceArialUnderWine ();
	checkScalingRule ();
	checkBitmapsAtZoom ();
	checkFillsClipAndCache ();
	checkText ();
	CHECK (liveBackEndObjects () == 0);
	stopWindowsBackEnd ();
	return wincheck::finish ("painter");
}
