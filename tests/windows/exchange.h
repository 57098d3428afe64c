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
constexpr const char* kLinuxProcessorFile = "linux-processor.txt";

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

// Result codes by name: their numbers are COM's on Windows and small
// integers elsewhere.
inline std::string resultName (Steinberg::tresult result)
{
	using namespace Steinberg;
	switch (result)
	{
		case kResultOk: return "ok";
		case kResultFalse: return "false";
		case kNoInterface: return "no-interface";
		case kInvalidArgument: return "invalid-argument";
		case kNotImplemented: return "not-implemented";
		case kInternalError: return "internal-error";
		case kNotInitialized: return "not-initialized";
		case kOutOfMemory: return "out-of-memory";
		default: return "other " + resultName (result);
	}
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
			line ("info " + std::to_string (index) + " result " + resultName (result));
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
			std::string entry = "  " + bitsOf (value) + " text " + resultName (textResult) + " \"" +
			                    textOf (text, 128) + "\"";
			ParamValue back = -2.0;
			const tresult backResult = controller.getParamValueByString (info.id, text, back);
			entry += " back " + resultName (backResult) + " " + bitsOf (back);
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
		      resultName (controller.getParamStringByValue (id, 0.5, text)) + " back " +
		      resultName (controller.getParamValueByString (id, text, value)) + " value " +
		      bitsOf (controller.getParamNormalized (id)));
	}
	return out;
}

inline std::string hexOf (const hostkit::Bytes& bytes)
{
	std::string out;
	char byte[3];
	for (const auto b : bytes)
	{
		std::snprintf (byte, sizeof byte, "%02x", unsigned (b));
		out += byte;
	}
	return out;
}

// A 76-byte record with the given bypass word and nine values.
inline hostkit::Bytes recordOf (int32_t bypass, const std::vector<double>& values)
{
	hostkit::Bytes record (4 + 8 * values.size ());
	std::memcpy (record.data (), &bypass, 4);
	for (size_t i = 0; i < values.size (); ++i)
		std::memcpy (record.data () + 4 + 8 * i, &values[i], 8);
	return record;
}

// The processor's answers to what hosts do, well or badly: sample sizes,
// buses and arrangements, setups at odd rates, damaged and odd records, and
// blocks of odd shape and content. Sample values are left out (the two C
// libraries round the filter design differently in the last bit); whether
// an output holds only finite numbers, and its silence flags, are kept.
inline std::string processorTranscript (hostkit::HostedPlugin& plugin)
{
	using namespace Steinberg;
	using namespace Steinberg::Vst;
	IComponent& component = *plugin.component;
	IAudioProcessor& processor = *plugin.processor;
	std::string out;
	auto line = [&out] (const std::string& text) { out += text + "\n"; };
	auto busLine = [&] (BusDirection direction, int32 index) {
		BusInfo info {};
		const tresult result = component.getBusInfo (kAudio, direction, index, info);
		SpeakerArrangement arrangement = 0;
		const tresult arrangementResult = processor.getBusArrangement (direction, index, arrangement);
		line ("bus " + std::to_string (direction) + " " + std::to_string (index) + " result " +
		      resultName (result) + " name \"" + textOf (info.name, 128) + "\" channels " +
		      std::to_string (info.channelCount) + " type " + std::to_string (info.busType) + " flags " +
		      std::to_string (info.flags) + " arrangement " + resultName (arrangementResult) + " " +
		      std::to_string (arrangement));
	};

	for (int32 size : {-1, 0, 1, 2})
		line ("sample size " + std::to_string (size) + " " + resultName (processor.canProcessSampleSize (size)));
	line ("buses " + std::to_string (component.getBusCount (kAudio, kInput)) + " " +
	      std::to_string (component.getBusCount (kAudio, kOutput)) + " events " +
	      std::to_string (component.getBusCount (kEvent, kInput)));
	for (int32 index : {-1, 0, 1})
	{
		busLine (kInput, index);
		busLine (kOutput, index);
	}

	const SpeakerArrangement mono = SpeakerArr::kMono, stereo = SpeakerArr::kStereo, surround = SpeakerArr::k51;
	const std::vector<std::pair<std::vector<SpeakerArrangement>, std::vector<SpeakerArrangement>>> offers {
	    {{mono}, {mono}},   {{stereo}, {mono}},  {{mono}, {stereo}}, {{surround}, {surround}}, {{}, {}},
	    {{stereo, stereo}, {stereo}}, {{0}, {0}}, {{stereo}, {stereo}},
	};
	for (auto offer : offers)
	{
		const tresult result = processor.setBusArrangements (offer.first.data (), int32 (offer.first.size ()),
		                                                     offer.second.data (), int32 (offer.second.size ()));
		line ("arrange " + std::to_string (offer.first.size ()) + "/" + std::to_string (offer.second.size ()) +
		      " result " + resultName (result));
		busLine (kInput, 0);
		busLine (kOutput, 0);
	}

	const double nan = std::numeric_limits<double>::quiet_NaN ();
	const double inf = std::numeric_limits<double>::infinity ();
	for (double rate : {44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0, 1234.5678, 1234567.8, 8000.0,
	                    0.0, -48000.0, nan, inf, 48000.0})
	{
		for (int32 size : {int32 (kSample32), int32 (kSample64), int32 (2)})
		{
			ProcessSetup setup {kRealtime, size, 512, rate};
			const tresult result = processor.setupProcessing (setup);
			line ("setup " + bitsOf (rate) + " size " + std::to_string (size) + " result " +
			      resultName (result) + " latency " + std::to_string (processor.getLatencySamples ()));
		}
	}
	line ("tail " + std::to_string (processor.getTailSamples ()));

	const std::vector<double> odd {1.5, -0.25, nan, inf, -inf, 0.5, 1e-320, 0.999999, 1.0};
	const std::vector<hostkit::Bytes> records {
	    {},
	    hostkit::Bytes (75, 0),
	    recordOf (1, odd),
	    recordOf (-1, odd),
	    recordOf (2, std::vector<double> (9, 0.25)),
	    recordOf (0x7FFFFFFF, std::vector<double> (10, 0.75)),
	    recordOf (0, std::vector<double> (9, 0.5)),
	};
	for (const auto& record : records)
	{
		const tresult result = component.setState (hostkit::streamOf (record));
		line ("set " + std::to_string (record.size ()) + " result " + resultName (result) + " state " +
		      hexOf (plugin.saveState ()));
	}

	// Blocks: each with its own channel count, length, content and flags.
	ProcessSetup setup {kRealtime, kSample64, 512, 48000.0};
	processor.setupProcessing (setup);
	component.setActive (true);
	struct Block
	{
		int32 channels;
		int32 samples;
		double content;
		uint64 silence;
	};
	const Block blocks[] = {
	    {2, 256, 0.5, 0}, {2, 256, nan, 0}, {2, 256, 0.25, 0},  {2, 256, inf, 0},  {2, 256, 0.0, 3},
	    {2, 0, 0.5, 0},   {1, 64, 0.5, 0},  {2, 64, 0.5, 1},    {2, 64, 0.5, 7},   {2, 512, 1e300, 0},
	    {2, 512, 1e-310, 0}, {2, 512, 0.0, 0},
	};
	for (const auto& block : blocks)
	{
		std::vector<std::vector<double>> input (size_t (block.channels), std::vector<double> (512, block.content));
		std::vector<std::vector<double>> output (size_t (block.channels), std::vector<double> (512, -7.0));
		std::vector<double*> in, outs;
		for (auto& channel : input)
			in.push_back (channel.data ());
		for (auto& channel : output)
			outs.push_back (channel.data ());
		AudioBusBuffers inputBus, outputBus;
		hostkit::bindChannels (inputBus, in.data (), block.channels);
		hostkit::bindChannels (outputBus, outs.data (), block.channels);
		inputBus.silenceFlags = block.silence;
		outputBus.silenceFlags = 0;
		const tresult result =
		    hostkit::processMainBuses (processor, kSample64, block.samples, inputBus, outputBus, nullptr);
		int finite = 0, untouched = 0, zero = 0;
		for (const auto& channel : output)
			for (int32 n = 0; n < 512; ++n)
			{
				finite += std::isfinite (channel[size_t (n)]) ? 1 : 0;
				untouched += channel[size_t (n)] == -7.0 ? 1 : 0;
				zero += channel[size_t (n)] == 0.0 ? 1 : 0;
			}
		line ("block " + std::to_string (block.channels) + "x" + std::to_string (block.samples) + " " +
		      bitsOf (block.content) + " flags " + std::to_string (block.silence) + " result " +
		      resultName (result) + " out flags " + std::to_string (outputBus.silenceFlags) + " finite " +
		      std::to_string (finite) + " untouched " + std::to_string (untouched) + " zero " + std::to_string (zero));
	}
	component.setActive (false);
	line ("latency " + std::to_string (processor.getLatencySamples ()));
	return out;
}

} // namespace tamsirel_test
