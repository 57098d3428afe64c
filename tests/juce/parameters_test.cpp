// The ten parameters as a JUCE host lists, names and converts them.
#include "juce_host.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace tamsirel_juce {
namespace {

// One row of the expected parameter list; id is the VST 3 parameter ID that findParameter looks
// up.
struct ExpectedParameter
{
	uint32_t id;
	const char* name;
	int numSteps; // JUCE counts the values a list can take: VST 3 stepCount + 1
	// Normalized 0..1 value, checked both as JUCE's default and as the value read right after
	// loading.
	float defaultValue;
};

// In the order the controller registers them, which is the order hosts list them.
const ExpectedParameter kExpectedParameters[] = {
    {2, "InputAtten", 21, 1.0f},
    {3, "Ysel Freq", 7, 0.0f},
    {4, "Ysel", 21, 0.0f},
    {5, "2k5", 21, 0.5f},
    {6, "650", 21, 0.5f},
    {7, "160", 21, 0.5f},
    {8, "40", 21, 0.5f},
    {9, "Sub", 21, 0.5f},
    {1, "Zoom", 7, 0.0f},
    {0, "Bypass", 2, 0.0f},
};

// Each test gets a fresh instance at 48 kHz with 256-sample blocks; the ASSERT in SetUp stops the
// test body when creation fails.
class JuceParameters : public testing::Test
{
protected:
	void SetUp () override
	{
		instance = JuceHost::get ().createPrepared (48000.0, 256);
		ASSERT_NE (instance, nullptr);
	}

	// Throws rather than returning null, so a missing ID ends the test through gtest's
	// uncaught-exception failure instead of a null dereference.
	juce::AudioProcessorParameter& parameter (uint32_t id)
	{
		auto* found = findParameter (*instance, id);
		if (found == nullptr)
			throw std::runtime_error ("no parameter with ID " + std::to_string (id));
		return *found;
	}

	std::unique_ptr<juce::AudioPluginInstance> instance;
};

TEST_F (JuceParameters, TenInRegistrationOrderWithNamesStepsAndDefaults)
{
	const auto& parameters = instance->getParameters ();
	// The index loop below relies on JUCE's list and kExpectedParameters having the same ten
	// entries in the same order.
	ASSERT_EQ (parameters.size (), 10);
	for (int index = 0; index < 10; ++index)
	{
		const auto& expected = kExpectedParameters[index];
		auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameters[index]);
		ASSERT_NE (hosted, nullptr);
		SCOPED_TRACE (expected.name);
		EXPECT_EQ (hosted->getParameterID (), juce::String (expected.id));
		EXPECT_EQ (hosted->getName (64), expected.name);
		// No parameter has a label, so units such as % appear only in the value text.
		EXPECT_EQ (hosted->getLabel (), "");
		EXPECT_EQ (hosted->getNumSteps (), expected.numSteps);
		EXPECT_TRUE (hosted->isDiscrete ());
		EXPECT_TRUE (hosted->isAutomatable ());
		EXPECT_FLOAT_EQ (hosted->getDefaultValue (), expected.defaultValue);
	}
}

TEST_F (JuceParameters, StartAtTheValuesOfTheProcessorsState)
{
	// JUCE hands the processor's state to the controller when it loads the
	// plug-in, so the host must show the processor's own starting values.
	for (const auto& expected : kExpectedParameters)
		EXPECT_EQ (parameter (expected.id).getValue (), expected.defaultValue) << expected.name;
}

TEST_F (JuceParameters, HostsBypassIsThePluginsBypassParameter)
{
	auto* bypass = instance->getBypassParameter ();
	ASSERT_NE (bypass, nullptr) << "JUCE sees no parameter flagged as bypass";
	// Compares pointers, so JUCE's bypass must be the very object it exposes for ID 0, not a
	// separate one.
	EXPECT_EQ (bypass, &parameter (0));
	EXPECT_EQ (bypass->getName (64), "Bypass");
}

struct TextCase
{
	uint32_t id;
	float value;
	const char* text;
};

TEST_F (JuceParameters, ValueTexts)
{
	// Values between entries are pinned too: on the 21-value 650 list, 0.45 reads -0.5 and 0.96
	// already reads +5.0. Bypass reads Off at 0.5 and On only from 0.51.
	const TextCase cases[] = {
	    {2, 0.0f, "-10.0"}, {2, 1.0f, "0.0"},
	    {3, 0.0f, "off"}, {3, 0.5f, "10k"}, {3, 1.0f, "40k"},
	    {4, 0.0f, "0.0"}, {4, 1.0f, "10.0"},
	    {6, 0.0f, "-5.0"}, {6, 0.45f, "-0.5"}, {6, 0.5f, "0.0"}, {6, 0.96f, "+5.0"}, {6, 1.0f, "+5.0"},
	    {9, 0.55f, "+0.5"},
	    {1, 0.0f, "50%"}, {1, 0.5f, "125%"}, {1, 1.0f, "200%"},
	    {0, 0.0f, "Off"}, {0, 0.5f, "Off"}, {0, 0.51f, "On"}, {0, 1.0f, "On"},
	};
	for (const auto& c : cases)
		EXPECT_EQ (parameter (c.id).getText (c.value, 64), c.text) << "ID " << c.id << " at " << c.value;
}

TEST_F (JuceParameters, TextsConvertBackToTheirEntry)
{
	struct ValueCase
	{
		uint32_t id;
		const char* text;
		float value;
	};
	// Texts in a form other than the list's own, such as "5.0k" or a signed "+1.0", must still
	// parse. On a 7-value list "5.0k" and "100%" are entry 2, which is 2/6 = 1/3.
	const ValueCase cases[] = {
	    {6, "+1.0", 0.6f}, {4, "1.0", 0.1f}, {3, "5.0k", 1.0f / 3.0f}, {1, "100%", 1.0f / 3.0f}, {2, "-10.0", 0.0f},
	};
	for (const auto& c : cases)
		EXPECT_NEAR (parameter (c.id).getValueForText (c.text), c.value, 1e-6f) << "ID " << c.id << " \"" << c.text << "\"";

	// Every entry of every list shows its own text, and that text leads back to it.
	for (const auto& expected : kExpectedParameters)
	{
		// Bypass stays out of the round trip; its Off and On texts are checked in ValueTexts.
		if (expected.id == 0)
			continue;
		auto& list = parameter (expected.id);
		juce::StringArray seen;
		const int last = expected.numSteps - 1;
		for (int entry = 0; entry <= last; ++entry)
		{
			// Entry to normalized value: on the 21-value lists, entry 9 is 9/20 = 0.45.
			const auto value = static_cast<float> (entry) / static_cast<float> (last);
			const auto text = list.getText (value, 64);
			// A repeated text would leave getValueForText two entries to choose from, so each text
			// must be unique within its list.
			EXPECT_FALSE (seen.contains (text)) << expected.name << " repeats \"" << text << "\"";
			seen.add (text);
			// The 1e-6 tolerance absorbs the float rounding of entry / last.
			EXPECT_NEAR (list.getValueForText (text), value, 1e-6f) << expected.name << " \"" << text << "\"";
		}
	}
}

} // namespace
} // namespace tamsirel_juce
