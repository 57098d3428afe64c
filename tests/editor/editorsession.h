// One controller with its editors opened as a Linux host opens them: the
// controller initialized and given a component handler that records the
// edits, each editor attached to a parent window of its own on the private
// X server, all driven by one host frame's poll loop.
#pragma once

#include "hostframe.h"
#include "x11host.h"

#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace edtest {

struct Edit
{
	enum Kind
	{
		Begin,
		Perform,
		End,
	};
	Kind kind;
	Steinberg::Vst::ParamID id;
	double value = 0.0;
};

class EditRecorder : public Steinberg::Vst::IComponentHandler
{
public:
	Steinberg::tresult PLUGIN_API beginEdit (Steinberg::Vst::ParamID id) override;
	Steinberg::tresult PLUGIN_API performEdit (Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value) override;
	Steinberg::tresult PLUGIN_API endEdit (Steinberg::Vst::ParamID id) override;
	Steinberg::tresult PLUGIN_API restartComponent (Steinberg::int32) override { return Steinberg::kResultOk; }
	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** object) override;
	Steinberg::uint32 PLUGIN_API addRef () override { return 1; }
	Steinberg::uint32 PLUGIN_API release () override { return 1; }

	std::vector<Edit> edits;
};

struct OpenEditor
{
	Steinberg::IPtr<Steinberg::IPlugView> view;
	unsigned long parent = 0;
	int screenX = 0;
	int screenY = 0;
	int width = 0;
	int height = 0;
};

class EditorSession
{
public:
	// A controller of its own, initialized here and given the defaults a
	// fresh processor's state brings.
	EditorSession ();
	// A controller the caller made, initialized and holding its state.
	explicit EditorSession (Steinberg::Vst::IEditController* given);
	~EditorSession ();

	// The controller's editor at `zoom` (by the editor's own zoom; 0: as
	// created), with `contentScale` given before it opens. Null view when
	// the editor would not open.
	OpenEditor open (int screenX, int screenY, double zoom = 0.0, double contentScale = 1.0);
	void close (OpenEditor& editor);
	// Until the editor has painted its picture (or a second has gone by).
	void settle (int milliseconds = 150);
	Capture grab (const OpenEditor& editor);
	// A new view from the controller, as createView gives it.
	Steinberg::IPtr<Steinberg::IPlugView> createView ();

	X11Host host;
	HostFrame frame;
	EditRecorder recorder;
	Steinberg::IPtr<Steinberg::Vst::IEditController> controller;

private:
	struct Placed
	{
		Steinberg::IPlugView* view;
		unsigned long parent;
	};
	std::vector<Placed> placed;
	bool ownController = true;
	void follow ();
};

} // namespace edtest
