// What the Linux and the Windows module exchange through files to show that
// they answer alike: the state record each saves after the same session, and
// a transcript of every answer the controller gives about its parameters.
// Both sides build this header; the files go to $TAMSIREL_EXCHANGE_DIR.
#pragma once

#include "hostedplugin.h"
#include "processbuffers.h"
#include "streams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace tamsirel_test {

constexpr const char* kLinuxStateFile = "linux-state.bin";
constexpr const char* kWindowsStateFile = "windows-state.bin";
constexpr const char* kLinuxTranscriptFile = "linux-parameters.txt";

inline std::string exchangePath (const char* file)
{
	const char* dir = std::getenv ("TAMSIREL_EXCHANGE_DIR");
	return dir ? std::string (dir) + "/" + file : std::string ();
}

inline bool writeBytes (const std::string& path, const std::string& bytes)
{
	std::ofstream out (path, std::ios::binary | std::ios::trunc);
	out.write (bytes.data (), std::streamsize (bytes.size ()));
	return out.good ();
}

inline bool readBytes (const std::string& path, std::string& bytes)
{
	std::ifstream in (path, std::ios::binary);
	if (!in)
		return false;
	bytes.assign (std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char> ());
	return true;
}

inline std::string asString (const hostkit::Bytes& bytes) { return std::string (bytes.begin (), bytes.end ()); }
inline hostkit::Bytes asBytes (const std::string& text) { return hostkit::Bytes (text.begin (), text.end ()); }

struct SessionValue
{
	Steinberg::Vst::ParamID id;
	double value;
};

// Every field away from its default, some values between list steps.
inline const std::vector<SessionValue>& sessionValues ()
{
	static const std::vector<SessionValue> values {
	    {0, 1.0},         {1, 4.0 / 6.0}, {2, 0.35}, {3, 2.0 / 6.0}, {4, 0.75},
	    {5, 1.0},         {6, 0.2},       {7, 0.123456789012345}, {8, 0.0}, {9, 0.8},
	};
	return values;
}

// A session as a host runs it: stereo at 48 kHz, one 64-bit block that
// carries the changes, then the project is saved.
inline hostkit::Bytes stateAfterSession (hostkit::HostedPlugin& plugin)
{
	using namespace Steinberg::Vst;
	if (!plugin.arrangeBuses (SpeakerArr::kStereo) || !plugin.start (48000.0, kSample64, 64))
		return {};
	hostkit::ProcessBuffers<double> block (2, 64);
	for (const auto& change : sessionValues ())
		block.changes->add (change.id, 0, change.value);
	if (block.process (*plugin.processor, 64) != Steinberg::kResultOk)
		return {};
	plugin.stop ();
	return plugin.saveState ();
}

// The other module's saved session given to a plug-in as a project reload
// does: it saves the same bytes again and its controller shows the values.
inline void expectRestoresTheSession (hostkit::HostedPlugin& plugin, const std::string& record)
{
	ASSERT_TRUE (plugin.restoreState (asBytes (record)));
	EXPECT_EQ (asString (plugin.saveState ()), record);
	for (const auto& value : sessionValues ())
		EXPECT_EQ (plugin.controller->getParamNormalized (value.id), value.value) << "ID " << value.id;
}

// Doubles by their bits: the two C libraries print numbers differently.
inline std::string bitsOf (double value)
{
	uint64_t bits = 0;
	std::memcpy (&bits, &value, sizeof bits);
	char text[20];
	std::snprintf (text, sizeof text, "%016llx", static_cast<unsigned long long> (bits));
	return text;
}

inline std::string textOf (const Steinberg::Vst::TChar* text, size_t capacity)
{
	std::string out;
	for (size_t i = 0; i < capacity && text[i]; ++i)
	{
		const auto c = static_cast<unsigned> (text[i]);
		if (c >= 0x20 && c < 0x7F && c != '\\')
		{
			out += static_cast<char> (c);
			continue;
		}
		char escaped[8];
		std::snprintf (escaped, sizeof escaped, "\\u%04x", c);
		out += escaped;
	}
	return out;
}

// Every answer of the controller about its parameters, one line each:
// the records, the text of every list step and of values off the steps,
// each text read back, the plain values, and the answers to unknown IDs.
inline std::string parameterTranscript (Steinberg::Vst::IEditController& controller)
{
	using namespace Steinberg;
	using namespace Steinberg::Vst;
	std::string out;
	auto line = [&out] (const std::string& text) { out += text + "\n"; };
	const double nan = std::numeric_limits<double>::quiet_NaN ();
	const double inf = std::numeric_limits<double>::infinity ();
	const int32 count = controller.getParameterCount ();
	line ("count " + std::to_string (count));
	for (int32 index = -1; index <= count; ++index)
	{
		ParameterInfo info {};
		const tresult result = controller.getParameterInfo (index, info);
		if (result != kResultOk)
		{
			line ("info " + std::to_string (index) + " result " + std::to_string (result));
			continue;
		}
		line ("info " + std::to_string (index) + " id " + std::to_string (info.id) + " title \"" +
		      textOf (info.title, 128) + "\" short \"" + textOf (info.shortTitle, 128) + "\" units \"" +
		      textOf (info.units, 128) + "\" steps " + std::to_string (info.stepCount) + " default " +
		      bitsOf (info.defaultNormalizedValue) + " unit " + std::to_string (info.unitId) + " flags " +
		      std::to_string (info.flags));
		std::vector<double> values {-1.0, -0.0, 0.5, 0.999, 1.5, nan, inf, -inf};
		for (int32 step = 0; step <= info.stepCount; ++step)
			values.push_back (info.stepCount > 0 ? double (step) / info.stepCount : 0.0);
		for (const double value : values)
		{
			String128 text {};
			const tresult textResult = controller.getParamStringByValue (info.id, value, text);
			std::string entry = "  " + bitsOf (value) + " text " + std::to_string (textResult) + " \"" +
			                    textOf (text, 128) + "\"";
			ParamValue back = -2.0;
			const tresult backResult = controller.getParamValueByString (info.id, text, back);
			entry += " back " + std::to_string (backResult) + " " + bitsOf (back);
			const ParamValue plain = controller.normalizedParamToPlain (info.id, value);
			entry += " plain " + bitsOf (plain) + " normalized " +
			         bitsOf (controller.plainParamToNormalized (info.id, plain));
			line (entry);
		}
	}
	for (ParamID id : {ParamID (10), ParamID (0x7FFFFFFF), ParamID (0xFFFFFFFF)})
	{
		String128 text {};
		ParamValue value = -2.0;
		line ("unknown " + std::to_string (id) + " text " +
		      std::to_string (controller.getParamStringByValue (id, 0.5, text)) + " back " +
		      std::to_string (controller.getParamValueByString (id, text, value)) + " value " +
		      bitsOf (controller.getParamNormalized (id)));
	}
	return out;
}

} // namespace tamsirel_test
