#include "tamsirelcontroller.h"

#include "controllereditor.h"
#include "normalizedvalue.h"
#include "numbertext.h"
#include "parameterdefaults.h"
#include "processor/componentstate.h"
#include "tamsirelids.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace mirvant {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// The eight list parameters in the order hosts list them. Zoom and Bypass
// follow them; they are built differently.
struct ListParameterDef
{
	ParamId id;
	const TChar* title;
	const TChar* const* entries;
	int entryCount;
};

const ListParameterDef kListParameters[] = {
	{kParamInputAtten, STR16 ("InputAtten"), kInputAttenStrings, kInputAttenEntries},
	{kParamYselFreq, STR16 ("Ysel Freq"), kYselFreqStrings, kYselFreqEntries},
	{kParamYsel, STR16 ("Ysel"), kYselGainStrings, kYselGainEntries},
	{kParam2k5, STR16 ("2k5"), kBandGainStrings, kBandGainEntries},
	{kParam650, STR16 ("650"), kBandGainStrings, kBandGainEntries},
	{kParam160, STR16 ("160"), kBandGainStrings, kBandGainEntries},
	{kParam40, STR16 ("40"), kBandGainStrings, kBandGainEntries},
	{kParamSub, STR16 ("Sub"), kBandGainStrings, kBandGainEntries},
};

} // namespace

TamsirelController::~TamsirelController ()
{
	// A host that releases the controller without terminate must not leave the
	// update handler pointing at it.
	withdrawZoomDependency ();
}

FUnknown* TamsirelController::createInstance (void* /*context*/)
{
	auto* controller = new (std::nothrow) TamsirelController;
	return controller ? static_cast<IEditController*> (controller) : nullptr;
}

tresult PLUGIN_API TamsirelController::queryInterface (const TUID iid, void** obj)
{
	if (!obj)
		return kInvalidArgument;
	void* face = nullptr;
	if (FUnknownPrivate::iidEqual (iid, IEditController::iid))
		face = static_cast<IEditController*> (this);
	else if (FUnknownPrivate::iidEqual (iid, IEditController2::iid))
		face = static_cast<IEditController2*> (this);
	else if (FUnknownPrivate::iidEqual (iid, IPluginBase::iid))
		face = static_cast<IPluginBase*> (static_cast<ComponentBase*> (this));
	else if (FUnknownPrivate::iidEqual (iid, IConnectionPoint::iid))
		face = static_cast<IConnectionPoint*> (this);
	// IUnitInfo is left out on purpose: the plug-in has no units or program
	// lists, and hosts then show none.
	if (!face)
		return FObject::queryInterface (iid, obj);
	addRef ();
	*obj = face;
	return kResultOk;
}

tresult PLUGIN_API TamsirelController::initialize (FUnknown* context)
{
	// Without a host context the base accepts every call; parameters registered
	// twice would leave the first Zoom parameter registered after it died.
	if (getParameterCount () > 0)
		return kResultFalse;
	const tresult result = EditControllerEx1::initialize (context);
	if (result != kResultOk)
		return result;
	registerParameters ();
	return kResultOk;
}

void TamsirelController::registerParameters ()
{
	for (const auto& listParam : kListParameters)
	{
		auto* parameter = new StringListParameter (listParam.title, listParam.id, nullptr,
		                                           ParameterInfo::kCanAutomate, kRootUnitId, nullptr);
		for (int i = 0; i < listParam.entryCount; ++i)
			parameter->appendString (listParam.entries[i]);
		// The value stays 0 until the processor's record or the host sets it.
		parameter->getInfo ().defaultNormalizedValue = kParameterDefaults[listParam.id];
		parameters.addParameter (parameter);
	}

	if (zoomFactors.empty ())
		zoomFactors.assign (std::begin (kZoomFactorTable), std::end (kZoomFactorTable));
	auto* zoom = new StringListParameter (STR16 ("Zoom"), kParamZoom, nullptr,
	                                      ParameterInfo::kCanAutomate | ParameterInfo::kIsList,
	                                      kRootUnitId, nullptr);
	for (const auto& step : zoomFactors)
		zoom->appendString (step.title);
	zoom->getInfo ().defaultNormalizedValue = kParameterDefaults[kParamZoom];
	zoom->setNormalized (kParameterDefaults[kParamZoom]);
	zoom->addDependent (this);
	parameters.addParameter (zoom);

	parameters.addParameter (STR16 ("Bypass"), nullptr, 1, kParameterDefaults[kParamBypass],
	                         ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass, kParamBypass,
	                         kRootUnitId, nullptr);
}

void TamsirelController::withdrawZoomDependency ()
{
	if (Parameter* zoom = getParameterObject (kParamZoom))
		zoom->removeDependent (this);
}

tresult PLUGIN_API TamsirelController::terminate ()
{
	// The Zoom parameter dies with the container below; its registration must go first.
	withdrawZoomDependency ();
	return EditControllerEx1::terminate ();
}

tresult PLUGIN_API TamsirelController::getParameterInfo (int32 paramIndex, ParameterInfo& info)
{
	// The container indexes with a range check that throws; hosts get an answer instead.
	if (paramIndex < 0 || paramIndex >= getParameterCount ())
		return kResultFalse;
	return EditControllerEx1::getParameterInfo (paramIndex, info);
}

tresult PLUGIN_API TamsirelController::getParamStringByValue (ParamID tag, ParamValue valueNormalized,
                                                              String128 string)
{
	if (!string)
		return kResultFalse;
	// The list parameters look their texts up by index: a value outside 0..1,
	// or one that is not a number, would index outside the list.
	return EditControllerEx1::getParamStringByValue (tag, clampNormalized (valueNormalized), string);
}

tresult PLUGIN_API TamsirelController::getParamValueByString (ParamID tag, TChar* string,
                                                              ParamValue& valueNormalized)
{
	if (!string)
		return kResultFalse;
	// Bypass, the one plain parameter, reads a number; the SDK's reading of
	// it differs by platform, so both deliverables read it here alike.
	if (tag == kParamBypass && getParameterObject (tag))
		return readNumberText (string, valueNormalized) ? kResultTrue : kResultFalse;
	return EditControllerEx1::getParamValueByString (tag, string, valueNormalized);
}

tresult PLUGIN_API TamsirelController::setParamNormalized (ParamID tag, ParamValue value)
{
	// Clamping into 0..1 is the parameter's own job; it lets a NaN through.
	return EditControllerEx1::setParamNormalized (tag, std::isnan (value) ? 0.0 : value);
}

tresult PLUGIN_API TamsirelController::setComponentState (IBStream* state)
{
	// The processor's record: read whole or not at all.
	ComponentState record;
	if (!record.read (state))
		return kResultFalse;

	// The processor reads the bypass word the same way, so the editor and the
	// audio agree even on a damaged record.
	setParamNormalized (kParamBypass, record.bypassed () ? 1.0 : 0.0);
	ParamID id = kParamZoom;
	for (const double value : record.values)
		setParamNormalized (id++, value);
	return kResultOk;
}

// The controller keeps nothing of its own in a project.
tresult PLUGIN_API TamsirelController::setState (IBStream* /*state*/) { return kResultOk; }
tresult PLUGIN_API TamsirelController::getState (IBStream* /*state*/) { return kResultOk; }

IPlugView* PLUGIN_API TamsirelController::createView (FIDString name)
{
	// Exactly "editor": case and trailing blanks count.
	if (!name || std::strcmp (name, ViewType::kEditor) != 0)
		return nullptr;
	IPlugView* editor = createEditor (*this);
	// The mode is kept for the whole module: from now on every editor drags
	// its knobs linearly, whatever the host asked for before.
	setKnobMode (kLinearMode);
	return editor;
}

void TamsirelController::editorAttached (EditorView* editor)
{
	editors.push_back (editor);
}

void TamsirelController::editorRemoved (EditorView* editor)
{
	auto it = std::find (editors.begin (), editors.end (), editor);
	if (it != editors.end ())
		editors.erase (it);
}

double TamsirelController::zoomFactorFor (const Parameter& zoom) const
{
	const auto index = static_cast<size_t> (zoom.toPlain (zoom.getNormalized ()));
	return index < zoomFactors.size () ? zoomFactors[index].factor : 0.0;
}

void PLUGIN_API TamsirelController::update (FUnknown* changedUnknown, int32 message)
{
	EditControllerEx1::update (changedUnknown, message);
	auto* parameter = FCast<Parameter> (changedUnknown);
	if (!parameter || parameter->getInfo ().id != kParamZoom)
		return;
	const double factor = zoomFactorFor (*parameter);
	if (factor <= 0.0)
		return;
	for (auto* editor : editors)
		setEditorZoom (*editor, factor);
}

} // namespace mirvant
