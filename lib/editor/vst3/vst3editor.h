// The editor a host opens: a VST 3 view on the SDK's EditorView (so the
// host's attach and remove reach the controller), showing a template of an
// editor description through an EditorFrame in a platform window.
#pragma once

#include "editor/description/layout.h"
#include "editor/platform/platformwindow.h"
#include "editor/view/editorframe.h"
#include "editor/vst3/controllerparameters.h"

#include "base/source/fobject.h"
#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"
#include "public.sdk/source/vst/vsteditcontroller.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mirvant::editor {

// Makes the platform windows of the editors; tests put their own in place of
// the platform's (platformfactory.h).
struct PlatformWindowFactory
{
	std::function<bool (Steinberg::FIDString platformType)> isTypeSupported;
	std::function<std::unique_ptr<PlatformWindow> (void* parent, Steinberg::FIDString platformType,
	                                               Steinberg::IPlugFrame* frame, PlatformWindowClient& client,
	                                               int width, int height)>
	    create;
};

class VST3Editor : public Steinberg::Vst::EditorView, public Steinberg::IPlugViewContentScaleSupport
{
public:
	using tresult = Steinberg::tresult;
	using int32 = Steinberg::int32;

	// The idle timer's period while the editor is open.
	static constexpr int kIdleMilliseconds = 300;

	// Reads the description `descriptionName` from the module's resources and
	// builds its template `templateName`. A description that is missing or
	// broken gives an empty editor of the template's size (1200 x 300 points
	// when even that is unknown). The zoom factor starts at 1.
	VST3Editor (Steinberg::Vst::EditController* controller, const char* templateName, const char* descriptionName);
	~VST3Editor () override;

	// Nothing when `factor` is the current one or not a usable scale; else the
	// editor takes it, and an open editor redraws at the new size and asks the
	// host for it (IPlugFrame::resizeView). An editor not yet open opens at it.
	void setZoomFactor (double factor);
	double getZoomFactor () const { return zoomFactor; }
	double getContentScaleFactor () const { return contentScale; }
	// The controller's knob mode (IEditController2::setKnobMode).
	Steinberg::Vst::KnobMode getKnobMode () const;
	int getIdlePeriod () const { return kIdleMilliseconds; }
	// Whether the template was built from the description.
	bool hasLayout () const { return layout.has_value (); }
	EditorFrame& getFrame () { return *frame; }

	// Replaces the platform's windows for every editor opened from now on;
	// a factory without `create` restores the platform's own.
	static void setPlatformWindowFactory (PlatformWindowFactory factory);

	// IPlugView
	tresult PLUGIN_API isPlatformTypeSupported (Steinberg::FIDString type) SMTG_OVERRIDE;
	tresult PLUGIN_API attached (void* parent, Steinberg::FIDString type) SMTG_OVERRIDE;
	tresult PLUGIN_API removed () SMTG_OVERRIDE;
	tresult PLUGIN_API onSize (Steinberg::ViewRect* newSize) SMTG_OVERRIDE;
	tresult PLUGIN_API canResize () SMTG_OVERRIDE { return Steinberg::kResultFalse; }
	tresult PLUGIN_API checkSizeConstraint (Steinberg::ViewRect* rect) SMTG_OVERRIDE;

	// IPlugViewContentScaleSupport: the drawn scale is this factor times the zoom.
	tresult PLUGIN_API setContentScaleFactor (ScaleFactor factor) SMTG_OVERRIDE;

	// IDependent: a bound parameter changed.
	void PLUGIN_API update (Steinberg::FUnknown* changedUnknown, int32 message) SMTG_OVERRIDE;

	OBJ_METHODS (VST3Editor, EditorView)
	DEFINE_INTERFACES
		DEF_INTERFACE (IPlugViewContentScaleSupport)
	END_DEFINE_INTERFACES (EditorView)
	REFCOUNT_METHODS (EditorView)

private:
	// The frame's scale and the view's size follow zoom and content scale; an
	// open editor asks the host for its new size.
	void applyScale ();
	Steinberg::ViewRect sizedRect (const Steinberg::ViewRect& from) const;
	void observeParameters ();
	void stopObserving ();

	ControllerParameters parameters;
	std::optional<ViewSpec> layout;
	std::unique_ptr<EditorFrame> frame;
	// Declared after the frame, so it goes first: the window calls the frame.
	std::unique_ptr<PlatformWindow> window;
	std::vector<Steinberg::IPtr<Steinberg::Vst::Parameter>> observed;
	double zoomFactor = 1.0;
	double contentScale = 1.0;
};

} // namespace mirvant::editor
