// The bus layouts a JUCE host may choose: mono or stereo, the same on both sides.
#include "reference_run.h"

#include <gtest/gtest.h>

namespace tamsirel_juce {
namespace {

juce::AudioProcessor::BusesLayout layoutOf (const juce::AudioChannelSet& in, const juce::AudioChannelSet& out)
{
	juce::AudioProcessor::BusesLayout layout;
	layout.inputBuses.add (in);
	layout.outputBuses.add (out);
	return layout;
}

TEST (JuceBuses, MonoOrStereoOnBothSidesOnly)
{
	auto instance = JuceHost::get ().createPrepared (48000.0, 256);
	ASSERT_NE (instance, nullptr);
	// A JUCE host asks about layouts only while the plug-in is not running.
	instance->releaseResources ();
	const auto mono = juce::AudioChannelSet::mono ();
	const auto stereo = juce::AudioChannelSet::stereo ();
	EXPECT_TRUE (instance->checkBusesLayoutSupported (layoutOf (stereo, stereo)));
	EXPECT_TRUE (instance->checkBusesLayoutSupported (layoutOf (mono, mono)));
	EXPECT_FALSE (instance->checkBusesLayoutSupported (layoutOf (stereo, mono)));
	EXPECT_FALSE (instance->checkBusesLayoutSupported (layoutOf (mono, stereo)));
	EXPECT_EQ (instance->getTotalNumInputChannels (), 2) << "asking must not change the layout";
}

TEST (JuceBuses, MonoInstanceProcessesItsOneChannel)
{
	auto instance = JuceHost::get ().createPrepared (48000.0, 256);
	ASSERT_NE (instance, nullptr);
	instance->releaseResources ();
	const auto mono = juce::AudioChannelSet::mono ();
	ASSERT_TRUE (instance->setBusesLayout (layoutOf (mono, mono)));
	instance->prepareToPlay (48000.0, 256);
	ASSERT_EQ (instance->getTotalNumInputChannels (), 1);
	ASSERT_EQ (instance->getTotalNumOutputChannels (), 1);
	EXPECT_EQ (instance->getLatencySamples (), 24);

	// Bypassed, the one channel comes out as it went in, 24 samples late.
	const auto input = referenceInput<float> (1);
	juce::AudioBuffer<float> buffer (1, 256);
	buffer.copyFrom (0, 0, input.data (), 256);
	juce::MidiBuffer midi;
	instance->processBlockBypassed (buffer, midi);
	for (int i = 0; i < 256; ++i)
		ASSERT_EQ (buffer.getSample (0, i), i < 24 ? 0.0f : input[static_cast<size_t> (i - 24)]) << "sample " << i;
}

} // namespace
} // namespace tamsirel_juce
