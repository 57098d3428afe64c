// 32-bit and 64-bit processing in a JUCE host, against the outputs that the
// bundle-level test host wrote for the same signal and parameter schedule.
#include "reference_run.h"

#include <gtest/gtest.h>

namespace tamsirel_juce {
namespace {

template <typename Sample>
void expectReferenceOutput (const char* fileName, bool doublePrecision, BypassRoute route)
{
	const auto& folder = JuceHost::get ().referenceFolder ();
	if (folder == juce::File ())
		GTEST_SKIP () << "no reference folder given";
	const auto file = folder.getChildFile (fileName);
	const auto expected = readRawSamples<Sample> (file);
	ASSERT_FALSE (expected.empty ()) << "cannot read " << file.getFullPathName ();

	auto instance = JuceHost::get ().createPrepared (48000.0, 256, doublePrecision);
	ASSERT_NE (instance, nullptr);
	const auto output = runReferenceSchedule<Sample> (*instance, route);
	EXPECT_TRUE (matchesReference (output, expected, firstBlockAffectedByFloatParameters (), 2e-6));
}

// The float run bypasses the way a JUCE host does (processBlockBypassed), the
// double run through the Bypass parameter: both must give the reference.
TEST (JuceProcessing, FloatMatchesBundleReferenceWithHostBypass)
{
	expectReferenceOutput<float> ("reference-48k-f32.raw", false, BypassRoute::hostBypassCall);
}

TEST (JuceProcessing, DoubleMatchesBundleReferenceWithBypassParameter)
{
	expectReferenceOutput<double> ("reference-48k-f64.raw", true, BypassRoute::parameter);
}

} // namespace
} // namespace tamsirel_juce
