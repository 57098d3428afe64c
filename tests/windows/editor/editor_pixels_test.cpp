// The whole editor drawn on Windows, read back through a WIC bitmap render
// target (Direct2D's drawing into a window cannot be read back under Wine):
// the controller's editor, its frame and the Direct2D painter draw every
// knob and the switch at 50, 100 and 200 % (and 50 % at content scale 2) as
// the bitmap's expected frame, for the defaults and for other values. The
// bitmaps come from the module's own resources, linked into this program.
#include "check.h"
#include "menupicture.h"
#include "messageloop.h"
#include "wicpixels.h"
#include "winefonts.h"

#include "controller/tamsirelcontroller.h"
#include "editor/platform/windows/direct2dpainter.h"
#include "editor/platform/windows/windowsservices.h"
#include "editor/vst3/vst3editor.h"

#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <objbase.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

using namespace mirvant::editor;
using namespace Steinberg;

namespace {

const std::string kResources = TAMSIREL_RESOURCE_DIR;

// Passes on only the controls' bitmaps, so each control's picture can be
// compared with its frame alone, over black: no background, fills or text.
class ControlsOnly : public Painter
{
public:
	explicit ControlsOnly (Painter& target) : painter (target) {}
	void setClip (const PixelRect& clip) override { painter.setClip (clip); }
	void drawBitmap (const std::string& path, const PixelRect& source, const PixelRect& destination,
	                 double opacity) override
	{
		if (path != "TMSL_background.png")
			painter.drawBitmap (path, source, destination, opacity);
	}
	void fillRect (const PixelRect&, const Colour&) override {}
	void strokeRect (const PixelRect&, const Colour&, double) override {}
	void drawText (std::string_view, const PixelRect&, const FontSpec&, double, const Colour&, TextAlignment,
	               bool) override
	{
	}

private:
	Painter& painter;
};

struct Control
{
	const char* name;
	Vst::ParamID id;
	const char* bitmap;
	double x, y; // origin in points
	int frameSize;
};

const Control kControls[] = {
    {"Sub", 9, "TMSL_knob_black.png", 102, 50, 100},      {"40", 8, "TMSL_knob_blue.png", 236, 149, 100},
    {"160", 7, "TMSL_knob_green.png", 369, 50, 100},      {"650", 6, "TMSL_knob_magenta.png", 503, 149, 100},
    {"2k5", 5, "TMSL_knob_orange.png", 636, 50, 100},     {"Ysel", 4, "TMSL_knob_yellow.png", 769, 149, 100},
    {"YselFreq", 3, "TMSL_knob_ysel.png", 911, 50, 100},  {"InputAtten", 2, "TMSL_knob_white.png", 1036, 172, 70},
    {"Bypass", 0, "TMSL_bypass.png", 103, 170, 100},
};

// Both edges of a view are rounded on their own, halves up.
int toPixel (double points, double scale)
{
	return static_cast<int> (std::floor (points * scale + 0.5));
}

// The normalized values to set and the frame each control then shows.
struct ValueCase
{
	const char* what;
	double values[10];    // by parameter ID
	int frames[10];       // by parameter ID; Zoom (1) has no bitmap
};

const ValueCase kCases[] = {
    // Defaults: band knobs at index 10 (frame 52), Ysel and YselFreq at 0,
    // InputAtten at 20 (frame 104), bypass off.
    {"defaults", {0, 0, 1, 0, 0, 0.5, 0.5, 0.5, 0.5, 0.5}, {0, 0, 104, 0, 0, 52, 52, 52, 52, 52}},
    {"others", {1, 0, 0, 1, 0.05, 1, 0.95, 0.25, 0.75, 0}, {1, 0, 0, 34, 5, 104, 98, 26, 78, 0}},
};

void checkEditorPixels (Vst::IEditController& controller, const ValueCase& values,
                        const std::map<std::string, wicpixels::Image>& strips)
{
	for (Vst::ParamID id = 0; id < 10; ++id)
		if (id != 1)
			controller.setParamNormalized (id, values.values[id]);
	IPtr<IPlugView> view = owned (controller.createView (Vst::ViewType::kEditor));
	auto* editor = dynamic_cast<VST3Editor*> (view.get ());
	if (!CHECK (editor != nullptr) || !CHECK (editor->hasLayout ()))
		return;
	// Zoom and the host's content scale; the drawn scale is their product.
	const struct
	{
		double zoom, content;
	} scales[] = {{0.5, 1.0}, {1.0, 1.0}, {2.0, 1.0}, {0.5, 2.0}};
	for (const auto& scale : scales)
	{
		editor->setZoomFactor (scale.zoom);
		editor->setContentScaleFactor (static_cast<IPlugViewContentScaleSupport::ScaleFactor> (scale.content));
		const double zoom = scale.zoom * scale.content;
		EditorFrame& frame = editor->getFrame ();
		CHECK (frame.pixelWidth () == static_cast<int> (1200 * zoom));
		CHECK (frame.pixelHeight () == static_cast<int> (300 * zoom));
		wicpixels::Canvas canvas (direct2DFactory (), frame.pixelWidth (), frame.pixelHeight ());
		if (!CHECK (canvas.target.get () != nullptr))
			return;
		{
			Direct2DPainter painter (moduleImages ());
			ControlsOnly controls (painter);
			const PixelRect whole {0, 0, frame.pixelWidth (), frame.pixelHeight ()};
			canvas.target->BeginDraw ();
			painter.beginPaint (canvas.target.get ());
			canvas.target->Clear (D2D1::ColorF (0, 0, 0, 1));
			controls.setClip (whole);
			frame.onPaint (controls, whole);
			painter.endPaint ();
			CHECK (SUCCEEDED (canvas.target->EndDraw ()));
		}
		const wicpixels::Image drawn = canvas.read ();
		for (const Control& control : kControls)
		{
			const int difference = wicpixels::frameDifference (
			    drawn, toPixel (control.x, zoom), toPixel (control.y, zoom), zoom, strips.at (control.bitmap),
			    values.frames[control.id], control.frameSize);
			if (!CHECK (difference <= 2))
				std::printf ("  %s, %s at %.0f %% x %.0f: frame %d differs by %d\n", values.what, control.name,
				             scale.zoom * 100, scale.content, values.frames[control.id], difference);
		}
	}
}

// The whole editor as a host shows it, at the frame's scale; null when no
// canvas could be made.
std::unique_ptr<wicpixels::Canvas> drawWholeEditor (EditorFrame& frame)
{
	auto canvas = std::make_unique<wicpixels::Canvas> (direct2DFactory (), frame.pixelWidth (), frame.pixelHeight ());
	if (!canvas->target)
		return nullptr;
	Direct2DPainter painter (moduleImages ());
	const PixelRect whole {0, 0, frame.pixelWidth (), frame.pixelHeight ()};
	canvas->target->BeginDraw ();
	painter.beginPaint (canvas->target.get ());
	canvas->target->Clear (D2D1::ColorF (0, 0, 0, 1));
	painter.setClip (whole);
	frame.onPaint (painter, whole);
	painter.endPaint ();
	canvas->target->EndDraw ();
	return canvas;
}

// The whole editor, saved at 50, 100 and 200 % beside the test program for
// people to look at; nothing is compared.
void saveEditorPictures (Vst::IEditController& controller)
{
	IPtr<IPlugView> view = owned (controller.createView (Vst::ViewType::kEditor));
	auto* editor = dynamic_cast<VST3Editor*> (view.get ());
	if (!editor)
		return;
	for (const double zoom : {0.5, 1.0, 2.0})
	{
		editor->setZoomFactor (zoom);
		const auto canvas = drawWholeEditor (editor->getFrame ());
		if (!canvas)
			return;
		const std::string file =
		    std::string (TAMSIREL_PICTURE_DIR) + "/windows_editor_" + std::to_string (static_cast<int> (zoom * 100)) + ".png";
		if (!wicpixels::savePng (canvas->bitmap.get (), file))
			std::printf ("  could not save %s\n", file.c_str ());
	}
}

// The editor in a window with its zoom list opened by a click, at 50 % and,
// with the Zoom parameter at its last entry, at 200 %: the description
// gives the list no check mark, so no item is checked, the current one
// neither. The pictures are saved beside the others.
void checkAndSaveZoomMenuPictures (Vst::IEditController& controller)
{
	WNDCLASSW windowClass {};
	windowClass.lpfnWndProc = DefWindowProcW;
	windowClass.hInstance = GetModuleHandleW (nullptr);
	windowClass.lpszClassName = L"EditorPixelsHost";
	RegisterClassW (&windowClass);
	const HWND parent = CreateWindowExW (0, L"EditorPixelsHost", L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
	                                     900, 400, nullptr, nullptr, GetModuleHandleW (nullptr), nullptr);
	IPtr<IPlugView> view = owned (controller.createView (Vst::ViewType::kEditor));
	auto* editor = dynamic_cast<VST3Editor*> (view.get ());
	if (!CHECK (parent != nullptr) || !CHECK (editor != nullptr) ||
	    !CHECK (view->attached (parent, kPlatformTypeHWND) == kResultOk))
		return;
	const HWND window = GetWindow (parent, GW_CHILD);
	const struct
	{
		double zoomValue; // normalized
		double scale;
		const char* picture;
	} steps[] = {{0.0, 0.5, "windows_editor_zoom_menu_50.png"}, {1.0, 2.0, "windows_editor_zoom_menu_200.png"}};
	for (const auto& step : steps)
	{
		controller.setParamNormalized (1, step.zoomValue);
		messageloop::pump (100);
		std::string checks;
		wicpixels::Image menu;
		POINT menuAt {};
		{
			messageloop::MenuWatch watch;
			messageloop::duringMenu () = [&] (HWND menuWindow) {
				checks = messageloop::checkStates (messageloop::menuOf (menuWindow));
				menu = menupicture::windowPixels (menuWindow);
				RECT place {};
				GetWindowRect (menuWindow, &place);
				menuAt = {place.left, place.top};
				ScreenToClient (window, &menuAt);
				EndMenu ();
			};
			// The menu's middle: origin 114, 254 and size 60 x 20 in points.
			const LPARAM at = MAKELPARAM (toPixel (144, step.scale), toPixel (264, step.scale));
			PostMessageW (window, WM_LBUTTONDOWN, MK_LBUTTON, at);
			PostMessageW (window, WM_LBUTTONUP, 0, at);
			messageloop::pump (1500);
		}
		if (!CHECK (checks == "-------") || !CHECK (menu.width > 0))
			std::printf ("  %s: checks \"%s\", menu %d x %d\n", step.picture, checks.c_str (), menu.width, menu.height);
		// Saved also when a check failed: the picture shows what went wrong.
		if (menu.width == 0)
			continue;

		const auto canvas = drawWholeEditor (editor->getFrame ());
		if (!CHECK (canvas != nullptr))
			break;
		wicpixels::Image picture = canvas->read ();
		menupicture::paste (picture, menu, menuAt.x, menuAt.y);
		const std::string file = std::string (TAMSIREL_PICTURE_DIR) + "/" + step.picture;
		if (!menupicture::savePng (picture, file))
			std::printf ("  could not save %s\n", file.c_str ());
	}
	view->removed ();
	DestroyWindow (parent);
}

} // namespace

int main ()
{
	CoInitializeEx (nullptr, COINIT_APARTMENTTHREADED);
	replaceArialUnderWine ();
	std::map<std::string, wicpixels::Image> strips;
	for (const Control& control : kControls)
		strips[control.bitmap] = wicpixels::decodePng (kResources + "/" + control.bitmap);

	Vst::HostApplication host;
	FUnknown* made = mirvant::TamsirelController::createInstance (nullptr);
	IPtr<Vst::IEditController> controller = owned (FUnknownPtr<Vst::IEditController> (made).take ());
	made->release ();
	if (!CHECK (controller) || !CHECK (controller->initialize (&host) == kResultOk))
		return wincheck::finish ("editor pixels");
	for (const ValueCase& values : kCases)
		checkEditorPixels (*controller, values, strips);
	saveEditorPictures (*controller);
	checkAndSaveZoomMenuPictures (*controller);
	controller->terminate ();
	controller = nullptr;
	stopWindowsBackEnd ();
	return wincheck::finish ("editor pixels");
}
