// The edit controller: publishes the ten parameters with their texts, mirrors
// the processor's saved record and follows the Zoom parameter for the editor.
#pragma once

#include "valuetexts.h"

#include "public.sdk/source/vst/vsteditcontroller.h"

#include <vector>

namespace mirvant {

class TamsirelController : public Steinberg::Vst::EditControllerEx1
{
public:
	using TUID = Steinberg::TUID;
	using tresult = Steinberg::tresult;
	using uint32 = Steinberg::uint32;
	using int32 = Steinberg::int32;
	using ParamID = Steinberg::Vst::ParamID;
	using ParamValue = Steinberg::Vst::ParamValue;

	TamsirelController () = default;
	~TamsirelController () override;

	// The factory's create function: a new controller as its IEditController.
	static Steinberg::FUnknown* createInstance (void* context);

	// FUnknown: one implementation and one count for every face of the object.
	tresult PLUGIN_API queryInterface (const TUID iid, void** obj) SMTG_OVERRIDE;
	uint32 PLUGIN_API addRef () SMTG_OVERRIDE { return EditControllerEx1::addRef (); }
	uint32 PLUGIN_API release () SMTG_OVERRIDE { return EditControllerEx1::release (); }

	// IDependent: the Zoom parameter reports its changes here.
	void PLUGIN_API update (Steinberg::FUnknown* changedUnknown, int32 message) SMTG_OVERRIDE;

	// IPluginBase
	tresult PLUGIN_API initialize (Steinberg::FUnknown* context) SMTG_OVERRIDE;
	tresult PLUGIN_API terminate () SMTG_OVERRIDE;

	// IEditController
	tresult PLUGIN_API setComponentState (Steinberg::IBStream* state) SMTG_OVERRIDE;
	tresult PLUGIN_API setState (Steinberg::IBStream* state) SMTG_OVERRIDE;
	tresult PLUGIN_API getState (Steinberg::IBStream* state) SMTG_OVERRIDE;
	tresult PLUGIN_API getParameterInfo (int32 paramIndex,
	                                     Steinberg::Vst::ParameterInfo& info) SMTG_OVERRIDE;
	tresult PLUGIN_API getParamStringByValue (ParamID tag, ParamValue valueNormalized,
	                                          Steinberg::Vst::String128 string) SMTG_OVERRIDE;
	tresult PLUGIN_API getParamValueByString (ParamID tag, Steinberg::Vst::TChar* string,
	                                          ParamValue& valueNormalized) SMTG_OVERRIDE;
	tresult PLUGIN_API setParamNormalized (ParamID tag, ParamValue value) SMTG_OVERRIDE;
	ParamValue PLUGIN_API normalizedParamToPlain (ParamID tag, ParamValue valueNormalized) SMTG_OVERRIDE;
	ParamValue PLUGIN_API plainParamToNormalized (ParamID tag, ParamValue plainValue) SMTG_OVERRIDE;
	Steinberg::IPlugView* PLUGIN_API createView (Steinberg::FIDString name) SMTG_OVERRIDE;

	// The editor's attach and remove (EditorView calls them).
	void editorAttached (Steinberg::Vst::EditorView* editor) SMTG_OVERRIDE;
	void editorRemoved (Steinberg::Vst::EditorView* editor) SMTG_OVERRIDE;

	OBJ_METHODS (TamsirelController, EditControllerEx1)

protected:
	// The open editors, in the order the host attached them; no references.
	std::vector<Steinberg::Vst::EditorView*> editors;
	// Filled by the first successful initialize and kept until destruction.
	std::vector<ZoomFactor> zoomFactors;

private:
	void registerParameters ();
	void withdrawZoomDependency ();
	// The scale that the Zoom parameter's value selects, or 0 when none.
	double zoomFactorFor (const Steinberg::Vst::Parameter& zoom) const;
};

} // namespace mirvant
