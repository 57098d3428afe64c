// What a JUCE host's plug-in scanner lists for the bundle.
#include "juce_host.h"

#include <gtest/gtest.h>

#include <array>

namespace tamsirel_juce {
namespace {

// JUCE identifies a VST 3 class in saved sessions by a hash of the four words of
// its class ID; a changed processor class ID would orphan every saved session.
int juceUniqueIdOf (const std::array<uint32_t, 4>& classIdWords)
{
	uint32_t value = 0;
	for (auto word : classIdWords)
		value = value * 31 + word;
	return static_cast<int> (value);
}

TEST (JuceScan, FindsOneStereoEffectTamsirelByMirvant)
{
	auto found = JuceHost::get ().scan ();
	ASSERT_EQ (found.size (), 1) << "the controller class must not be listed as a plug-in";
	const auto& description = *found[0];
	EXPECT_EQ (description.name, "Tamsirel");
	EXPECT_EQ (description.manufacturerName, "mirvant");
	EXPECT_EQ (description.version, "1.0.1.1");
	EXPECT_EQ (description.category, "Fx");
	EXPECT_EQ (description.pluginFormatName, "VST3");
	EXPECT_FALSE (description.isInstrument);
	EXPECT_EQ (description.numInputChannels, 2);
	EXPECT_EQ (description.numOutputChannels, 2);
	EXPECT_EQ (description.uniqueId, juceUniqueIdOf ({0x120C7E32, 0x45DD5916, 0xACD2E8E6, 0xAD51E8FD}));
}

TEST (JuceScan, InstanceHasStereoBusesAndBothSampleSizes)
{
	auto instance = JuceHost::get ().createPrepared (48000.0, 256);
	ASSERT_NE (instance, nullptr);
	EXPECT_EQ (instance->getName (), "Tamsirel");
	EXPECT_EQ (instance->getTotalNumInputChannels (), 2);
	EXPECT_EQ (instance->getTotalNumOutputChannels (), 2);
	EXPECT_TRUE (instance->supportsDoublePrecisionProcessing ());
	EXPECT_FALSE (instance->acceptsMidi ());
	EXPECT_FALSE (instance->producesMidi ());
}

} // namespace
} // namespace tamsirel_juce
