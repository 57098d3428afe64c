// The latency a JUCE host reads at each sample rate, and the bypassed signal
// delayed by exactly that latency.
#include "reference_run.h"

#include <gtest/gtest.h>

namespace tamsirel_juce {
namespace {

struct RateLatency
{
	double sampleRate;
	int latency;
};

const RateLatency kRates[] = {
    {44100.0, 24}, {48000.0, 24}, {88200.0, 12}, {96000.0, 12}, {176400.0, 0}, {192000.0, 0},
};

TEST (JuceLatency, FollowsTheSampleRateWhenTheHostPreparesAgain)
{
	auto instance = JuceHost::get ().createPrepared (kRates[0].sampleRate, 256);
	ASSERT_NE (instance, nullptr);
	// Up the rates and back down, on one instance, as a host changing its rate does.
	for (int pass = 0; pass < 2; ++pass)
		for (int n = 0; n < 6; ++n)
		{
			const auto& rate = kRates[pass == 0 ? n : 5 - n];
			instance->releaseResources ();
			instance->prepareToPlay (rate.sampleRate, 256);
			EXPECT_EQ (instance->getLatencySamples (), rate.latency) << "at " << rate.sampleRate << " Hz";
		}
}

TEST (JuceLatency, HostBypassDelaysTheInputByTheReportedLatency)
{
	for (const auto& rate : kRates)
	{
		SCOPED_TRACE (testing::Message () << rate.sampleRate << " Hz");
		auto instance = JuceHost::get ().createPrepared (rate.sampleRate, 256);
		ASSERT_NE (instance, nullptr);
		ASSERT_EQ (instance->getLatencySamples (), rate.latency);

		const auto input = referenceInput<float> (3);
		const auto output = process (*instance, input, true);
		// Per channel the dry signal continues across blocks: compare it as one stream.
		for (int channel = 0; channel < 2; ++channel)
		{
			int mismatches = 0;
			for (int i = 0; i < 3 * 256; ++i)
			{
				const float expected = i < rate.latency ? 0.0f : streamSample (input, channel, i - rate.latency);
				if (streamSample (output, channel, i) != expected && ++mismatches <= 3)
					ADD_FAILURE () << "channel " << channel << ", sample " << i << ": " << streamSample (output, channel, i) << " against " << expected;
			}
			EXPECT_EQ (mismatches, 0) << "channel " << channel;
		}
	}
}

} // namespace
} // namespace tamsirel_juce
