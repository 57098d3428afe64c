// A controller that lets the tests see its editor list, its zoom table and
// the notifications it receives, and a fixture holding one initialized.
#pragma once

#include "tamsirelcontroller.h"
#include "tamsirelids.h"

#include "pluginterfaces/base/ustring.h"

#include <gtest/gtest.h>
#include <string>

namespace tamsirel_test {

class ProbeController : public mirvant::TamsirelController
{
public:
	~ProbeController () override
	{
		if (destroyed)
			*destroyed = true;
	}

	void PLUGIN_API update (Steinberg::FUnknown* changed, Steinberg::int32 message) SMTG_OVERRIDE
	{
		++updates;
		lastChanged = changed;
		TamsirelController::update (changed, message);
	}

	const std::vector<Steinberg::Vst::EditorView*>& openEditors () const { return editors; }
	const std::vector<mirvant::ZoomFactor>& zoomTable () const { return zoomFactors; }

	int updates = 0;
	Steinberg::FUnknown* lastChanged = nullptr;
	bool* destroyed = nullptr;
};

inline std::string toUtf8 (const Steinberg::Vst::TChar* text)
{
	std::string out;
	for (; text && *text; ++text)
		out += static_cast<char> (*text);
	return out;
}

// In the SDK's text type, which is wchar_t on Windows and char16_t elsewhere.
inline std::basic_string<Steinberg::Vst::TChar> toUtf16 (const std::string& text)
{
	return std::basic_string<Steinberg::Vst::TChar> (text.begin (), text.end ());
}

class InitializedController : public ::testing::Test
{
protected:
	void SetUp () override
	{
		controller = Steinberg::owned (new ProbeController);
		ASSERT_EQ (controller->initialize (nullptr), Steinberg::kResultOk);
	}
	void TearDown () override
	{
		if (controller)
			controller->terminate ();
	}

	std::string text (Steinberg::Vst::ParamID id, double value)
	{
		Steinberg::Vst::String128 buffer {};
		EXPECT_EQ (controller->getParamStringByValue (id, value, buffer), Steinberg::kResultOk);
		return toUtf8 (buffer);
	}

	Steinberg::IPtr<ProbeController> controller;
};

} // namespace tamsirel_test
