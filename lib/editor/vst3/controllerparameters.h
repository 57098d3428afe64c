// The views' parameters, reached through the edit controller: a control's
// tag is a parameter ID of the controller. Edits set the controller's own
// value and report the gesture to the host.
#pragma once

#include "editor/view/parameteraccess.h"

#include "public.sdk/source/vst/vsteditcontroller.h"

namespace mirvant::editor {

class ControllerParameters final : public ParameterAccess
{
public:
	// The controller outlives this object (the editor holds a reference to it).
	explicit ControllerParameters (Steinberg::Vst::EditController* controller);

	// The controller's parameter object, or null.
	Steinberg::Vst::Parameter* find (ParameterId id) const;

	bool exists (ParameterId id) const override;
	int stepCount (ParameterId id) const override;
	double defaultNormalized (ParameterId id) const override;
	double normalized (ParameterId id) const override;
	double toPlain (ParameterId id, double normalized) const override;
	double toNormalized (ParameterId id, double plain) const override;
	std::vector<std::string> entryTexts (ParameterId id) const override;

	void beginEdit (ParameterId id) override;
	void performEdit (ParameterId id, double normalized) override;
	void endEdit (ParameterId id) override;

	// A menu lists no more entries than this; a parameter with more steps
	// gets none (no such parameter is shown by a menu).
	static constexpr int kMaxEntries = 1000;

private:
	Steinberg::Vst::EditController* controller;
};

// UTF-16 as the SDK stores texts, to UTF-8 for the views; unpaired
// surrogates become U+FFFD. Written here so that editor text never passes
// through the SDK's string conversions.
std::string toUtf8 (const Steinberg::Vst::TChar* text);

} // namespace mirvant::editor
