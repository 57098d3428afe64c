// The state a JUCE host stores with a session, and its restoring into a fresh
// instance of the plug-in.
#include "reference_run.h"

#include <gtest/gtest.h>

#include <cstring>

namespace tamsirel_juce {
namespace {

// The processor's record inside the state JUCE stores for a VST 3 plug-in.
juce::MemoryBlock componentRecord (juce::AudioPluginInstance& instance)
{
	// Reads the plug-in's state as JUCE's XML and decodes the base64 text of its IComponent
	// element; if the state is not XML or has no such element, the result is an empty block, so a
	// comparison with an expected record fails instead of crashing.
	juce::MemoryBlock state;
	instance.getStateInformation (state);
	juce::MemoryBlock record;
	if (auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData (), static_cast<int> (state.getSize ())))
		if (auto* component = xml->getChildByName ("IComponent"))
			record.fromBase64Encoding (component->getAllSubText ());
	return record;
}

// Builds the expected processor record: a 4-byte bypass word, then one 8-byte double per value,
// each stored little-endian whatever the machine's byte order; with nine values that is 4 + 9 × 8
// = 76 bytes.
juce::MemoryBlock littleEndianRecord (int32_t bypass, std::initializer_list<double> values)
{
	juce::MemoryBlock record;
	const auto bypassLE = juce::ByteOrder::swapIfBigEndian (static_cast<uint32_t> (bypass));
	record.append (&bypassLE, 4);
	for (double value : values)
	{
		uint64_t bits;
		// The double's bits are copied into an integer so they can be byte-swapped;
		// swapIfBigEndian leaves them as they are on a little-endian machine.
		std::memcpy (&bits, &value, 8);
		bits = juce::ByteOrder::swapIfBigEndian (bits);
		record.append (&bits, 8);
	}
	return record;
}

// The values come from getParameters, so they follow the host's order and are the 32-bit floats
// JUCE reports.
std::vector<float> parameterValues (juce::AudioPluginInstance& instance)
{
	std::vector<float> values;
	for (auto* parameter : instance.getParameters ())
		values.push_back (parameter->getValue ());
	return values;
}

TEST (JuceState, FreshInstanceStoresTheDefaultRecord)
{
	auto instance = JuceHost::get ().createPrepared (48000.0, 256);
	ASSERT_NE (instance, nullptr);
	// Bypass off; Zoom, InputAtten, Ysel Freq, Ysel, 2k5, 650, 160, 40, Sub.
	EXPECT_EQ (componentRecord (*instance), littleEndianRecord (0, {0.0, 1.0, 0.0, 0.0, 0.5, 0.5, 0.5, 0.5, 0.5}));
}

TEST (JuceState, RoundTripIntoFreshInstanceRestoresValuesAndSound)
{
	auto& host = JuceHost::get ();
	// Eight blocks of the shared input; the same input goes through both instances, so any
	// difference in output comes from the state.
	const auto input = referenceInput<float> (8);

	auto original = host.createPrepared (48000.0, 256);
	ASSERT_NE (original, nullptr);
	// Entry values of every list, none of them the starting value.
	const std::pair<uint32_t, float> settings[] = {
	    {1, 4.0f / 6.0f}, {2, 0.25f}, {3, 5.0f / 6.0f}, {4, 0.9f}, {5, 0.1f}, {6, 0.85f}, {7, 0.3f}, {8, 0.7f}, {9, 0.05f},
	};
	// Every parameter is set by id before any processing, so the processed output and the saved
	// state both reflect all nine settings.
	for (const auto& setting : settings)
		findParameter (*original, setting.first)->setValue (setting.second);
	// The output is taken before the state is saved, so it records how the original instance
	// sounded with these settings.
	const auto originalOutput = process (*original, input, false);
	juce::MemoryBlock state;
	original->getStateInformation (state);

	auto restored = host.createPrepared (48000.0, 256);
	ASSERT_NE (restored, nullptr);
	restored->setStateInformation (state.getData (), static_cast<int> (state.getSize ()));
	// Float values are compared exactly: the restored instance must report the very same
	// normalized values, in the same order.
	EXPECT_EQ (parameterValues (*restored), parameterValues (*original));
	EXPECT_EQ (componentRecord (*restored), componentRecord (*original));
	// All eight blocks are marked exact and the tolerance is 0, so every sample must match bit for
	// bit.
	EXPECT_TRUE (matchesReference (process (*restored, input, false), originalOutput, 8, 0.0))
	    << "the restored instance sounds different";
}

TEST (JuceState, RestoredBypassReachesProcessorAndHost)
{
	auto& host = JuceHost::get ();
	auto original = host.createPrepared (48000.0, 256);
	ASSERT_NE (original, nullptr);
	// Bypass is set through the parameter, and one block is then processed so that the change
	// passes through a process call before the state is read.
	original->getBypassParameter ()->setValue (1.0f);
	process (*original, referenceInput<float> (1), false);
	juce::MemoryBlock state;
	original->getStateInformation (state);
	// 76 bytes is the 4-byte bypass word plus nine 8-byte values.
	EXPECT_EQ (componentRecord (*original).getSize (), 76u);

	auto restored = host.createPrepared (48000.0, 256);
	ASSERT_NE (restored, nullptr);
	restored->setStateInformation (state.getData (), static_cast<int> (state.getSize ()));
	// The host-side Bypass parameter is checked separately from the processor's behaviour, which
	// is checked below.
	EXPECT_EQ (restored->getBypassParameter ()->getValue (), 1.0f);
	// The processor took the flag from the record: the output is the input, 24 samples late.
	const auto input = referenceInput<float> (1);
	// Processed with hostBypassed false, so the host does not bypass the plug-in here; any
	// pass-through must come from the restored record.
	const auto output = process (*restored, input, false);
	// Samples 0 to 23 have no delayed input to compare with, so the check covers 24 to 255 of the
	// one 256-sample block, on both channels.
	for (int channel = 0; channel < 2; ++channel)
		for (int i = 24; i < 256; ++i)
			ASSERT_EQ (streamSample (output, channel, i), streamSample (input, channel, i - 24)) << "channel " << channel << ", sample " << i;
}

} // namespace
} // namespace tamsirel_juce
