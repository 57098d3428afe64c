/*
 * Answers ParameterAccess from an SDK EditController. Each query looks the parameter object up by
 * ID through find. When the controller is null, the ID is negative or no parameter has it, the
 * query returns a neutral value (false, 0, 0.0 or an empty list). Edit gestures are forwarded only
 * for IDs that exist. entryTexts asks the controller for each step's display string and converts
 * it with toUtf8, a hand-written UTF-16 to UTF-8 encoder.
 */
#include "editor/vst3/controllerparameters.h"

namespace mirvant::editor {

using namespace Steinberg;
using namespace Steinberg::Vst;

ControllerParameters::ControllerParameters (EditController* editController) : controller (editController) {}

Parameter* ControllerParameters::find (ParameterId id) const
{
	// ParamID is unsigned, so a negative ID is refused here rather than wrapping to a large ID in
	// the cast.
	if (!controller || id < 0)
		return nullptr;
	return controller->getParameterObject (static_cast<ParamID> (id));
}

bool ControllerParameters::exists (ParameterId id) const
{
	return find (id) != nullptr;
}

int ControllerParameters::stepCount (ParameterId id) const
{
	const Parameter* parameter = find (id);
	return parameter ? static_cast<int> (parameter->getInfo ().stepCount) : 0;
}

double ControllerParameters::defaultNormalized (ParameterId id) const
{
	const Parameter* parameter = find (id);
	return parameter ? parameter->getInfo ().defaultNormalizedValue : 0.0;
}

double ControllerParameters::normalized (ParameterId id) const
{
	const Parameter* parameter = find (id);
	return parameter ? parameter->getNormalized () : 0.0;
}

double ControllerParameters::toPlain (ParameterId id, double value) const
{
	const Parameter* parameter = find (id);
	return parameter ? parameter->toPlain (value) : 0.0;
}

double ControllerParameters::toNormalized (ParameterId id, double plain) const
{
	const Parameter* parameter = find (id);
	return parameter ? parameter->toNormalized (plain) : 0.0;
}

std::vector<std::string> ControllerParameters::entryTexts (ParameterId id) const
{
	std::vector<std::string> texts;
	const Parameter* parameter = find (id);
	if (!parameter)
		return texts;
	const int steps = static_cast<int> (parameter->getInfo ().stepCount);
	// A parameter gives stepCount + 1 texts, so stepCount 2 yields three entries for steps 0, 1
	// and 2; a stepCount of 0 yields one.
	if (steps < 0 || steps >= kMaxEntries)
		return texts;
	for (int step = 0; step <= steps; ++step)
	{
		String128 text {};
		// A step whose string lookup fails still gets an entry, an empty one, so each index in the
		// list stays equal to its step.
		if (controller->getParamStringByValue (static_cast<ParamID> (id), parameter->toNormalized (step), text) !=
		    kResultOk)
			text[0] = 0;
		// Terminates the 128-unit buffer even if the controller filled every unit.
		text[127] = 0;
		texts.push_back (toUtf8 (text));
	}
	return texts;
}

void ControllerParameters::beginEdit (ParameterId id)
{
	if (exists (id))
		controller->beginEdit (static_cast<ParamID> (id));
}

void ControllerParameters::performEdit (ParameterId id, double value)
{
	if (!exists (id))
		return;
	// The controller's own value first: its dependents (the other editors,
	// and the controller itself for Zoom) follow before the host hears of it.
	controller->setParamNormalized (static_cast<ParamID> (id), value);
	controller->performEdit (static_cast<ParamID> (id), value);
}

void ControllerParameters::endEdit (ParameterId id)
{
	if (exists (id))
		controller->endEdit (static_cast<ParamID> (id));
}

std::string toUtf8 (const TChar* text)
{
	std::string out;
	if (!text)
		return out;
	for (; *text; ++text)
	{
		// Going through char16_t keeps the unit within 0..0xFFFF whatever the signedness of TChar.
		char32_t code = static_cast<char16_t> (*text);
		if (code >= 0xD800 && code < 0xDC00 && text[1] >= 0xDC00 && text[1] < 0xE000)
		{
			// A high surrogate followed by a low one combines: D83D DE00 gives 0x10000 + (0x3D <<
			// 10) + 0x200 = 0x1F600. A high surrogate right before the terminator fails the test
			// and becomes U+FFFD.
			code = 0x10000 + ((code - 0xD800) << 10) + (static_cast<char16_t> (text[1]) - 0xDC00);
			// Skips the low half that was just consumed.
			++text;
		}
		else if (code >= 0xD800 && code < 0xE000)
		{
			code = 0xFFFD;
		}
		// Byte count by range: below 0x80 one byte, below 0x800 two, below 0x10000 three, else
		// four. U+00E9 becomes 0xC3 0xA9.
		if (code < 0x80)
			out += static_cast<char> (code);
		else if (code < 0x800)
		{
			out += static_cast<char> (0xC0 | (code >> 6));
			out += static_cast<char> (0x80 | (code & 0x3F));
		}
		else if (code < 0x10000)
		{
			out += static_cast<char> (0xE0 | (code >> 12));
			out += static_cast<char> (0x80 | ((code >> 6) & 0x3F));
			out += static_cast<char> (0x80 | (code & 0x3F));
		}
		else
		{
			out += static_cast<char> (0xF0 | (code >> 18));
			out += static_cast<char> (0x80 | ((code >> 12) & 0x3F));
			out += static_cast<char> (0x80 | ((code >> 6) & 0x3F));
			out += static_cast<char> (0x80 | (code & 0x3F));
		}
	}
	return out;
}

} // namespace mirvant::editor
