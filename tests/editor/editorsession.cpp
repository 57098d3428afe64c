/*
 * Opens the controller's editors as a Linux host would and records every edit the editor sends
 * back. Both constructors hand the controller the recorder and hook the frame's resize callback;
 * the default one also makes, initializes and sets its own controller to defaults. open applies
 * zoom and content scale, then sizes a parent window from the view and attaches it there. The
 * placed list links each attached view to its parent, so resize requests reach the right window
 * until close removes the entry and destroys the window.
 */
#include "editorsession.h"

#include "tamsirelcontroller.h"

#include "editor/vst3/vst3editor.h"

#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"

namespace edtest {

using namespace Steinberg;

tresult PLUGIN_API EditRecorder::beginEdit (Vst::ParamID id)
{
	edits.push_back ({Edit::Begin, id});
	return kResultOk;
}

tresult PLUGIN_API EditRecorder::performEdit (Vst::ParamID id, Vst::ParamValue value)
{
	edits.push_back ({Edit::Perform, id, value});
	return kResultOk;
}

tresult PLUGIN_API EditRecorder::endEdit (Vst::ParamID id)
{
	edits.push_back ({Edit::End, id});
	return kResultOk;
}

tresult PLUGIN_API EditRecorder::queryInterface (const TUID queried, void** object)
{
	// Answers only for the handler and FUnknown; addRef and release always return 1, so the
	// controller's references never free the recorder, which lives inside the session.
	if (FUnknownPrivate::iidEqual (queried, Vst::IComponentHandler::iid) || FUnknownPrivate::iidEqual (queried, FUnknown::iid))
	{
		*object = static_cast<Vst::IComponentHandler*> (this);
		return kResultOk;
	}
	*object = nullptr;
	return kNoInterface;
}

EditorSession::EditorSession ()
{
	// owned takes the single reference made by new; the cast picks the IEditController base.
	controller = owned (static_cast<Vst::IEditController*> (new mirvant::TamsirelController));
	controller->initialize (nullptr);
	controller->setComponentHandler (&recorder);
	// The values a fresh processor's state brings (setComponentState), which
	// are the parameters' defaults.
	for (int32 i = 0; i < controller->getParameterCount (); ++i)
	{
		Vst::ParameterInfo info {};
		if (controller->getParameterInfo (i, info) == kResultOk)
			controller->setParamNormalized (info.id, info.defaultNormalizedValue);
	}
	follow ();
}

EditorSession::EditorSession (Vst::IEditController* given) : controller (given), ownController (false)
{
	controller->setComponentHandler (&recorder);
	follow ();
}

void EditorSession::follow ()
{
	// Views are matched by pointer, so a resize from a view not in placed (failed attach or
	// closed) is ignored.
	frame.onResize = [this] (IPlugView* view, int width, int height) {
		for (const Placed& p : placed)
			if (p.view == view)
				host.resizeParent (p.parent, width, height);
	};
}

EditorSession::~EditorSession ()
{
	// The handler is taken back first so the controller holds no pointer to the recorder once the
	// session ends.
	controller->setComponentHandler (nullptr);
	if (ownController)
		controller->terminate ();
}

IPtr<IPlugView> EditorSession::createView ()
{
	return owned (controller->createView (Vst::ViewType::kEditor));
}

OpenEditor EditorSession::open (int screenX, int screenY, double zoom, double contentScale)
{
	OpenEditor editor;
	editor.view = createView ();
	if (!editor.view)
		return editor;
	// A zoom of 0 or below keeps the created size, as does a view that is not a VST3Editor.
	if (zoom > 0.0)
		if (auto* vst3Editor = dynamic_cast<mirvant::editor::VST3Editor*> (editor.view.get ()))
			vst3Editor->setZoomFactor (zoom);
	if (contentScale != 1.0)
	{
		FUnknownPtr<IPlugViewContentScaleSupport> scaling (editor.view);
		if (scaling)
			scaling->setContentScaleFactor (static_cast<IPlugViewContentScaleSupport::ScaleFactor> (contentScale));
	}
	// Read after zoom and scale, so the parent window is made at the editor's final size.
	ViewRect size;
	editor.view->getSize (&size);
	editor.width = size.getWidth ();
	editor.height = size.getHeight ();
	editor.screenX = screenX;
	editor.screenY = screenY;
	editor.parent = host.createParent (screenX, screenY, editor.width, editor.height);
	editor.view->setFrame (&frame);
	// On failure the frame is taken back and the window destroyed, leaving a null view and parent
	// 0.
	if (editor.view->attached (reinterpret_cast<void*> (editor.parent), kPlatformTypeX11EmbedWindowID) != kResultOk)
	{
		editor.view->setFrame (nullptr);
		host.destroyWindow (editor.parent);
		editor.parent = 0;
		editor.view = nullptr;
	}
	else
		placed.push_back ({editor.view.get (), editor.parent});
	return editor;
}

void EditorSession::close (OpenEditor& editor)
{
	// The entry goes first, so later resize requests for this view are ignored.
	for (auto it = placed.begin (); it != placed.end (); ++it)
		if (it->view == editor.view.get ())
		{
			placed.erase (it);
			break;
		}
	if (editor.view)
	{
		editor.view->removed ();
		editor.view->setFrame (nullptr);
		editor.view = nullptr;
	}
	if (editor.parent)
		host.destroyWindow (editor.parent);
	editor.parent = 0;
}

void EditorSession::settle (int milliseconds)
{
	// Pending X requests are flushed before the loop runs, so the editor's drawing is processed.
	host.sync ();
	frame.runFor (milliseconds);
}

Capture EditorSession::grab (const OpenEditor& editor)
{
	return host.grab (editor.parent, 0, 0, editor.width, editor.height);
}

} // namespace edtest
