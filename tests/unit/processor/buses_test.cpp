// The answer to the host's bus-arrangement offers, row by row.
#include "processorrig.h"

#include <gtest/gtest.h>

namespace tamsirel_test {
namespace {

// The arrangement and name of input bus 0 and output bus 0, compared all together so that a test
// can check a whole answer at once.
struct BusState
{
	SpeakerArrangement input;
	std::string inputName;
	SpeakerArrangement output;
	std::string outputName;

	bool operator== (const BusState& o) const
	{
		return input == o.input && inputName == o.inputName && output == o.output && outputName == o.outputName;
	}
};

// Lets gtest print both sides of a failed BusState comparison.
std::ostream& operator<< (std::ostream& os, const BusState& s)
{
	return os << s.inputName << " " << s.input << " / " << s.outputName << " " << s.output;
}

BusState busState (TamsirelProcessor& processor)
{
	BusState state {};
	processor.getBusArrangement (kInput, 0, state.input);
	processor.getBusArrangement (kOutput, 0, state.output);
	state.inputName = busName (processor, kInput);
	state.outputName = busName (processor, kOutput);
	return state;
}

// kFresh holds the names that initialize gives; kStereoNamed holds the names an accepted or
// fallen-back stereo offer writes.
const BusState kFresh {SpeakerArr::kStereo, "Audio Input", SpeakerArr::kStereo, "Audio Output"};
const BusState kStereoNamed {SpeakerArr::kStereo, "Stereo In", SpeakerArr::kStereo, "Stereo Out"};
constexpr SpeakerArrangement kCentre = SpeakerArr::kMono;        // one speaker: C
constexpr SpeakerArrangement kLeftOnly = kSpeakerL;  // one speaker: L
constexpr SpeakerArrangement kSurroundPair = kSpeakerLs | kSpeakerRs;

// Offers one input bus and one output bus, the only counts the processor accepts.
tresult offer (TamsirelProcessor& p, SpeakerArrangement in, SpeakerArrangement out)
{
	return p.setBusArrangements (&in, 1, &out, 1);
}

// Counts of 0 or 2 on either side, and null arrays, are declined without touching the buses, which
// still match kFresh.
TEST (BusArrangement, OtherBusCountsAreDeclinedAndChangeNothing)
{
	auto processor = makeProcessor ();
	SpeakerArrangement two[] = {SpeakerArr::kStereo, SpeakerArr::kStereo};
	SpeakerArrangement mono[] = {kCentre, kCentre};
	EXPECT_EQ (processor->setBusArrangements (two, 0, two, 1), kResultFalse);
	EXPECT_EQ (processor->setBusArrangements (two, 1, two, 0), kResultFalse);
	EXPECT_EQ (processor->setBusArrangements (two, 2, two, 1), kResultFalse);
	EXPECT_EQ (processor->setBusArrangements (mono, 1, mono, 2), kResultFalse);
	EXPECT_EQ (processor->setBusArrangements (nullptr, 1, nullptr, 1), kResultFalse);
	EXPECT_EQ (busState (*processor), kFresh);
}

// Before initialize there are no buses to arrange, so even stereo is declined.
TEST (BusArrangement, WithoutBusesNothingIsAccepted)
{
	IPtr<TamsirelProcessor> processor (new TamsirelProcessor, false);
	EXPECT_EQ (offer (*processor, SpeakerArr::kStereo, SpeakerArr::kStereo), kResultFalse);
	EXPECT_EQ (offer (*processor, kCentre, kCentre), kResultFalse);
	EXPECT_EQ (processor->getBusCount (kAudio, kInput), 0);
}

TEST (BusArrangement, StereoToStereoIsAcceptedAndNamed)
{
	auto processor = makeProcessor ();
	EXPECT_EQ (offer (*processor, SpeakerArr::kStereo, SpeakerArr::kStereo), kResultOk);
	EXPECT_EQ (busState (*processor), kStereoNamed);
}

TEST (BusArrangement, MonoToMonoIsAcceptedOnceThenLeftAlone)
{
	auto processor = makeProcessor ();
	EXPECT_EQ (offer (*processor, kCentre, kCentre), kResultOk);
	EXPECT_EQ (busState (*processor), (BusState {kCentre, "Mono In", kCentre, "Mono Out"}));
	BusInfo info {};
	processor->getBusInfo (kAudio, kOutput, 0, info);
	EXPECT_EQ (info.channelCount, 1);

	// The input already matches: nothing is written, the output keeps its own.
	EXPECT_EQ (offer (*processor, kCentre, kLeftOnly), kResultOk);
	EXPECT_EQ (busState (*processor), (BusState {kCentre, "Mono In", kCentre, "Mono Out"}));
	// Another single speaker on the input: both buses take the offer.
	EXPECT_EQ (offer (*processor, kLeftOnly, kLeftOnly), kResultOk);
	EXPECT_EQ (busState (*processor), (BusState {kLeftOnly, "Mono In", kLeftOnly, "Mono Out"}));
}

// Each pair starts from accepted mono buses. Declining resets both buses to stereo and renames
// them, so the state is kStereoNamed and not kFresh.
TEST (BusArrangement, UnsupportedPairsFallBackToStereoAndAreDeclined)
{
	const SpeakerArrangement unsupported[][2] = {
	    {kCentre, SpeakerArr::kStereo}, {SpeakerArr::kStereo, kCentre}, {SpeakerArr::kEmpty, SpeakerArr::kStereo},
	    {SpeakerArr::kStereo, SpeakerArr::kEmpty}, {SpeakerArr::k51, SpeakerArr::k51}, {SpeakerArr::k51, kCentre}};
	for (const auto& pair : unsupported)
	{
		auto processor = makeProcessor ();
		ASSERT_EQ (offer (*processor, kCentre, kCentre), kResultOk);
		EXPECT_EQ (offer (*processor, pair[0], pair[1]), kResultFalse);
		EXPECT_EQ (busState (*processor), kStereoNamed);
		// Stereo already: declined again, nothing written.
		EXPECT_EQ (offer (*processor, pair[0], pair[1]), kResultFalse);
		EXPECT_EQ (busState (*processor), kStereoNamed);
	}
	// From the fresh stereo buses an unsupported offer keeps their first names.
	auto fresh = makeProcessor ();
	EXPECT_EQ (offer (*fresh, kCentre, SpeakerArr::kStereo), kResultFalse);
	EXPECT_EQ (busState (*fresh), kFresh);
}

// Two surround speakers are accepted under the stereo names, keeping their own arrangement.
TEST (BusArrangement, AnyTwoSpeakerPairCountsAsStereo)
{
	auto processor = makeProcessor ();
	EXPECT_EQ (offer (*processor, kSurroundPair, kSurroundPair), kResultOk);
	EXPECT_EQ (busState (*processor), (BusState {kSurroundPair, "Stereo In", kSurroundPair, "Stereo Out"}));
	// Not exactly kStereo on the input: an unsupported offer resets both.
	EXPECT_EQ (offer (*processor, kCentre, SpeakerArr::kStereo), kResultFalse);
	EXPECT_EQ (busState (*processor), kStereoNamed);
}

} // namespace
} // namespace tamsirel_test
