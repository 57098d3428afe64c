/*
 * Ties the SDK view lifecycle to an EditorFrame drawn in a PlatformWindow. Construction loads the
 * layout, if any, and sizes the view from the frame at the current zoom and content scale.
 * attached makes the window through the injected factory or the platform's, then rebinds and opens
 * the frame, subscribes to the bound parameters and starts the idle timer; removed undoes these in
 * reverse order. Parameter changes arrive through update and reach the frame only while a window
 * exists. The view's size always comes from the frame's pixel size, and zoom or content-scale
 * changes recompute it.
 */
#include "editor/vst3/vst3editor.h"

#include "editor/editorlayout.h"
#include "editor/platform/platformfactory.h"

#include <cmath>

namespace mirvant::editor {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// Editors are made and opened on the host's UI thread only.
PlatformWindowFactory& injectedFactory ()
{
	// Created on first use; a default factory has no create, so the platform's windows are used
	// until one is injected.
	static PlatformWindowFactory factory;
	return factory;
}

std::optional<ViewSpec> loadLayout (const ControllerParameters& parameters, const char* templateName,
                                    const char* descriptionName)
{
	if (!templateName || !descriptionName)
		return std::nullopt;
	auto result = loadEditorLayout (descriptionName, templateName,
	                                [&parameters] (std::int32_t id) { return parameters.exists (id); });
	return std::move (result.layout);
}

// No editor is drawn smaller than a tenth or larger than a hundred times.
bool usableScale (double factor)
{
	// 0.05 and 150 are both refused; 0.1 and 100 are accepted.
	return factor >= 0.1 && factor <= 100.0;
}

} // namespace

VST3Editor::VST3Editor (EditController* editController, const char* templateName, const char* descriptionName)
: EditorView (editController), parameters (editController), layout (loadLayout (parameters, templateName, descriptionName))
{
	frame = std::make_unique<EditorFrame> (layout ? &*layout : nullptr, parameters);
	frame->setScale (zoomFactor, contentScale);
	// An empty rect as origin gives a rect at (0, 0) of the frame's pixel size.
	setRect (sizedRect ({}));
}

VST3Editor::~VST3Editor ()
{
	// A host that releases an open editor without removing it must not leave
	// the controller's list of open editors pointing at it.
	if (window)
		removed ();
	// Detaches this editor from every parameter it still observes, so no parameter keeps it as a
	// dependent after destruction.
	stopObserving ();
}

void VST3Editor::setPlatformWindowFactory (PlatformWindowFactory factory)
{
	injectedFactory () = std::move (factory);
}

KnobMode VST3Editor::getKnobMode () const
{
	return EditController::getHostKnobMode ();
}

ViewRect VST3Editor::sizedRect (const ViewRect& from) const
{
	// Keeps the given top-left corner and replaces the size: from (10, 10) with a 600 x 200 pixel
	// frame gives (10, 10, 610, 210).
	return ViewRect (from.left, from.top, from.left + frame->pixelWidth (), from.top + frame->pixelHeight ());
}

void VST3Editor::setZoomFactor (double factor)
{
	if (factor == zoomFactor || !usableScale (factor))
		return;
	zoomFactor = factor;
	applyScale ();
}

tresult PLUGIN_API VST3Editor::setContentScaleFactor (ScaleFactor factor)
{
	// An unusable factor is refused and the scale stays; a repeat of the current factor succeeds
	// without any work.
	if (!usableScale (factor))
		return kResultFalse;
	if (factor != contentScale)
	{
		contentScale = factor;
		applyScale ();
	}
	return kResultTrue;
}

void VST3Editor::applyScale ()
{
	frame->setScale (zoomFactor, contentScale);
	ViewRect size = sizedRect (getRect ());
	setRect (size);
	// The host is asked to resize only while a window is open and a plug frame exists.
	if (window && plugFrame)
		plugFrame->resizeView (this, &size);
}

tresult PLUGIN_API VST3Editor::isPlatformTypeSupported (FIDString type)
{
	if (!type)
		return kResultFalse;
	const PlatformWindowFactory& factory = injectedFactory ();
	if (factory.create)
		return factory.isTypeSupported && factory.isTypeSupported (type) ? kResultTrue : kResultFalse;
	return editor::isPlatformTypeSupported (type) ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API VST3Editor::attached (void* parent, FIDString type)
{
	// A second attach while a window exists is refused.
	if (window || !parent || !type)
		return kResultFalse;
	const PlatformWindowFactory& factory = injectedFactory ();
	const int width = frame->pixelWidth ();
	const int height = frame->pixelHeight ();
	window = factory.create ? factory.create (parent, type, plugFrame, *frame, width, height)
	                        : createPlatformWindow (parent, type, plugFrame, *frame, width, height);
	if (!window)
		return kResultFalse;

	// Values may have changed while the editor was closed.
	frame->rebind ();
	frame->open (*window);
	// Subscribing after the frame is open means update only reaches an open frame.
	observeParameters ();
	window->startTimer (kIdleMilliseconds);
	return EditorView::attached (parent, type); // tells the controller
}

tresult PLUGIN_API VST3Editor::removed ()
{
	if (!window)
		return kResultFalse;
	// Subscriptions and timer stop before the frame closes, so no update or tick reaches a closed
	// frame; the window goes last.
	stopObserving ();
	window->stopTimer ();
	frame->close ();
	window.reset ();
	return EditorView::removed (); // tells the controller
}

tresult PLUGIN_API VST3Editor::onSize (ViewRect* newSize)
{
	if (!newSize)
		return kInvalidArgument;
	// The editor does not resize freely: it keeps the size of its zoom, and
	// its window follows.
	setRect (sizedRect (*newSize));
	// Without a window only the view's rect changes.
	if (window)
		window->setSize (frame->pixelWidth (), frame->pixelHeight ());
	return kResultTrue;
}

tresult PLUGIN_API VST3Editor::checkSizeConstraint (ViewRect* constrained)
{
	if (!constrained)
		return kInvalidArgument;
	*constrained = sizedRect (*constrained);
	return kResultTrue;
}

void VST3Editor::observeParameters ()
{
	// Clears earlier subscriptions first, so a repeated call never registers this editor twice on
	// a parameter.
	stopObserving ();
	for (ParameterId id : frame->boundParameters ())
	{
		if (Parameter* parameter = parameters.find (id))
		{
			parameter->addDependent (this);
			// The IPtr keeps the parameter alive while this editor is its dependent, so
			// stopObserving always has a live object to detach from.
			observed.emplace_back (parameter);
		}
	}
}

void VST3Editor::stopObserving ()
{
	for (auto& parameter : observed)
		parameter->removeDependent (this);
	observed.clear ();
}

void PLUGIN_API VST3Editor::update (FUnknown* changedUnknown, int32 message)
{
	EditorView::update (changedUnknown, message);
	// Changes from objects that are not Parameters give null here and are ignored, as are changes
	// while the editor is closed.
	auto* parameter = FCast<Parameter> (changedUnknown);
	if (!parameter || !window)
		return;
	frame->parameterChanged (static_cast<ParameterId> (parameter->getInfo ().id), parameter->getNormalized ());
}

} // namespace mirvant::editor
