// The component as a host drives it: buses after initialize, sample sizes,
// setup, activation, parameter intake from the change queues and the silent
// short-cut.
#include "processorrig.h"
#include "uninterrupted.h"
#include "staterecord.h"

#include <gtest/gtest.h>

#include <limits>

#include "pluginterfaces/vst/ivstmessage.h"

namespace tamsirel_test {
namespace {

TEST (Component, FactoryFunctionHandsOverTheProcessorInterfaces)
{
	// The new object holds one reference of its own; each successful queryInterface below adds
	// one, which owned hands to its IPtr.
	FUnknown* object = TamsirelProcessor::createInstance (nullptr);
	ASSERT_NE (object, nullptr);
	IPtr<IAudioProcessor> processor;
	IPtr<IComponent> component;
	IPtr<IConnectionPoint> connection;
	void* found = nullptr;
	ASSERT_EQ (object->queryInterface (IAudioProcessor::iid, &found), kResultOk);
	processor = owned (static_cast<IAudioProcessor*> (found));
	ASSERT_EQ (object->queryInterface (IComponent::iid, &found), kResultOk);
	component = owned (static_cast<IComponent*> (found));
	ASSERT_EQ (object->queryInterface (IConnectionPoint::iid, &found), kResultOk);
	connection = owned (static_cast<IConnectionPoint*> (found));
	// The three interfaces keep it alive; the last release deletes it.
	EXPECT_EQ (object->release (), 3u);
}

// getControllerClassId answers before initialize, but buses exist only after it.
TEST (Component, NamesItsControllerAndHasStereoBusesOnceInitialized)
{
	IPtr<TamsirelProcessor> processor (new TamsirelProcessor, false);
	TUID controller {};
	EXPECT_EQ (processor->getControllerClassId (controller), kResultOk);
	EXPECT_TRUE (FUID::fromTUID (controller) == mirvant::kControllerUID);
	EXPECT_EQ (processor->getBusCount (kAudio, kInput), 0);

	// false adopts the new object's first reference instead of adding one.
	IPtr<FObject> hostContext (new FObject, false);
	ASSERT_EQ (processor->initialize (hostContext), kResultOk);
	for (BusDirection dir : {kInput, kOutput})
	{
		EXPECT_EQ (processor->getBusCount (kAudio, dir), 1);
		EXPECT_EQ (processor->getBusCount (kEvent, dir), 0);
		BusInfo info {};
		ASSERT_EQ (processor->getBusInfo (kAudio, dir, 0, info), kResultOk);
		EXPECT_EQ (info.channelCount, 2);
		EXPECT_EQ (info.busType, kMain);
		EXPECT_EQ (info.flags, static_cast<uint32> (BusInfo::kDefaultActive));
	}
	EXPECT_EQ (busName (*processor, kInput), "Audio Input");
	EXPECT_EQ (busName (*processor, kOutput), "Audio Output");

	// Initialized already: the context is held, and no bus is added.
	EXPECT_EQ (processor->initialize (hostContext), kResultFalse);
	EXPECT_EQ (processor->getBusCount (kAudio, kInput), 1);
	EXPECT_EQ (processor->getBusCount (kAudio, kOutput), 1);
}

TEST (Component, SecondInitializeWithoutAContextAddsNothing)
{
	IPtr<TamsirelProcessor> processor (new TamsirelProcessor, false);
	ASSERT_EQ (processor->initialize (nullptr), kResultOk);
	SpeakerArrangement mono = SpeakerArr::kMono;
	// A mono arrangement is negotiated before the second initialize, to show that the second call
	// leaves the buses alone.
	ASSERT_EQ (processor->setBusArrangements (&mono, 1, &mono, 1), kResultTrue);

	EXPECT_EQ (processor->initialize (nullptr), kResultFalse);
	for (BusDirection dir : {kInput, kOutput})
	{
		EXPECT_EQ (processor->getBusCount (kAudio, dir), 1);
		SpeakerArrangement arr = 0;
		ASSERT_EQ (processor->getBusArrangement (dir, 0, arr), kResultTrue);
		EXPECT_EQ (arr, SpeakerArr::kMono); // the negotiated buses are the ones kept
	}

	// After terminate the buses are gone, and initialize adds them again.
	EXPECT_EQ (processor->terminate (), kResultOk);
	EXPECT_EQ (processor->initialize (nullptr), kResultOk);
	EXPECT_EQ (processor->getBusCount (kAudio, kInput), 1);
	EXPECT_EQ (processor->getBusCount (kAudio, kOutput), 1);
}

// The saved state is compared byte for byte, and the 193 taps of decimator4x(1) with EXPECT_EQ
// rather than within a tolerance, so the redesign after initialize must repeat the same taps
// exactly.
TEST (Component, TerminateAndInitializeAgainKeepsValuesAndDesignsTheSameTaps)
{
	auto processor = makeProcessor ();
	SpeakerArrangement mono = SpeakerArr::kMono;
	processor->setBusArrangements (&mono, 1, &mono, 1);
	applyParameters (*processor, {{kParamSub, 0.8}, {kParamBypass, 1.0}});
	const Bytes before = savedState (*processor);
	std::vector<double> taps;
	for (int k = 0; k < 193; ++k)
		taps.push_back (processor->equaliser ().decimator4x (1).tap (k));

	EXPECT_EQ (processor->terminate (), kResultOk);
	EXPECT_EQ (processor->getBusCount (kAudio, kInput), 0);
	ASSERT_EQ (processor->initialize (nullptr), kResultOk);
	SpeakerArrangement arr = 0;
	ASSERT_EQ (processor->getBusArrangement (kInput, 0, arr), kResultTrue);
	// The negotiated mono is not kept: the fresh buses are stereo, while the parameter values
	// survive.
	EXPECT_EQ (arr, SpeakerArr::kStereo);
	EXPECT_EQ (savedState (*processor), before);
	for (int k = 0; k < 193; ++k)
		EXPECT_EQ (processor->equaliser ().decimator4x (1).tap (k), taps[static_cast<size_t> (k)]);
}

TEST (Component, ProcessesBothFloatSizesAndNothingElse)
{
	IPtr<TamsirelProcessor> processor (new TamsirelProcessor, false);
	EXPECT_EQ (processor->canProcessSampleSize (kSample32), kResultTrue);
	EXPECT_EQ (processor->canProcessSampleSize (kSample64), kResultTrue);
	// kSample32 and kSample64 are the only sizes defined, so any other value such as 2 must be
	// refused.
	EXPECT_EQ (processor->canProcessSampleSize (2), kResultFalse);
	EXPECT_EQ (processor->getTailSamples (), kNoTail);
}

// The refusal still stores the new rate; 12 is the latency the next test shows at 96000, not at
// the 48000 this processor was set up with.
TEST (Component, RefusedSampleSizeStillTakesTheRate)
{
	auto processor = makeProcessor (48000.0);
	ProcessSetup setup {kRealtime, 2, 512, 96000.0};
	EXPECT_EQ (processor->setupProcessing (setup), kResultFalse);
	EXPECT_EQ (processor->getLatencySamples (), 12u);
}

// Zero, negative, NaN and infinite rates each leave the latency at its 96000 value of 12, and
// processing afterwards still gives finite output.
TEST (Component, SampleRatesThatAreNotPositiveNumbersAreRefusedAndChangeNothing)
{
	auto processor = makeProcessor (96000.0);
	for (double rate : {0.0, -48000.0, std::numeric_limits<double>::quiet_NaN (),
	                    std::numeric_limits<double>::infinity ()})
	{
		ProcessSetup setup {kRealtime, kSample32, 512, rate};
		EXPECT_EQ (processor->setupProcessing (setup), kResultFalse) << rate;
		EXPECT_EQ (processor->getLatencySamples (), 12u);
	}
	const Signal<double> out = processInBlocks (*processor, noise<double> (2, 2000), {500});
	for (const auto& ch : out)
		for (double v : ch)
			ASSERT_TRUE (std::isfinite (v));
}

// Deactivating and reactivating in the middle of a stream is passed to expectUninterrupted.
TEST (Component, ActivationResetsNothing)
{
	expectUninterrupted ([] (TamsirelProcessor& p) {
		EXPECT_EQ (p.setActive (false), kResultOk);
		EXPECT_EQ (p.setActive (true), kResultOk);
	});
}

// Each rate runs its own expectUninterrupted, with an unchanged setupProcessing inside a
// setActive(false)/setActive(true) pair.
TEST (Component, RepeatingTheSameSetupDisturbsNothing)
{
	for (double rate : {44100.0, 88200.0, 192000.0})
		expectUninterrupted (
		    [rate] (TamsirelProcessor& p) {
			    ProcessSetup setup {kRealtime, kSample64, 8192, rate};
			    p.setActive (false);
			    EXPECT_EQ (p.setupProcessing (setup), kResultOk);
			    p.setActive (true);
		    },
		    rate);
}

// Only the last point of a queue is kept (0.9, not 0.1 or 0.3), and when two queues carry kParam40
// the later one (0.7) wins.
TEST (ParameterIntake, LastPointWinsAndTheLaterQueueOfAnIdWins)
{
	auto processor = makeProcessor ();
	QueueList changes;
	changes.addQueue (kParamSub, {{0, 0.1}, {10, 0.3}, {20, 0.9}});
	changes.addQueue (kParam40, {{0, 0.2}});
	changes.addQueue (kParam40, {{0, 0.7}});
	changes.addQueue (kParamZoom, {{0, 0.5}});
	Signal<double> buffers (2, std::vector<double> (64));
	processSpan (*processor, buffers, buffers, 0, 64, &changes);
	const Bytes state = savedState (*processor);
	EXPECT_EQ (heldValue (state, kParamSub), 0.9);
	EXPECT_EQ (heldValue (state, kParam40), 0.7);
	EXPECT_EQ (heldValue (state, kParamZoom), 0.5);
}

// The threshold is strict: 0.5 leaves bypass off, and 0.5000001 turns it on. Turning it back on
// and off in between shows that each value is applied and is not sticky.
TEST (ParameterIntake, BypassTurnsOnAboveOneHalf)
{
	auto processor = makeProcessor ();
	const std::pair<double, int32_t> cases[] = {{0.5, 0}, {0.5000001, 1}, {1.0, 1}, {0.0, 0}, {0.75, 1}, {0.25, 0}};
	for (const auto& c : cases)
	{
		applyParameters (*processor, {{kParamBypass, c.first}});
		EXPECT_EQ (bypassWord (savedState (*processor)), c.second) << c.first;
	}
}

// Unknown IDs, a null queue, a queue with no points and a queue whose points cannot be read are
// all skipped: process still answers kResultOk, and the saved state is unchanged.
TEST (ParameterIntake, PassesOverWhatItCannotUse)
{
	auto processor = makeProcessor ();
	const Bytes before = savedState (*processor);
	QueueList changes;
	changes.addQueue (10, {{0, 0.3}});
	changes.addQueue (1000, {{0, 0.3}});
	changes.addQueue (0xFFFFFFFF, {{0, 0.3}});
	changes.addNullQueue ();
	changes.addQueue (kParamSub);                        // no points
	changes.addUnreadableQueue (kParam650, {{0, 0.1}});  // points that cannot be read
	Signal<double> buffers (2, std::vector<double> (16));
	EXPECT_EQ (processSpan (*processor, buffers, buffers, 0, 16, &changes), kResultOk);
	EXPECT_EQ (savedState (*processor), before);
}

TEST (ParameterIntake, StoresValuesFromFlushesAndEmptyBlocksWithoutTouchingAudio)
{
	auto processor = makeProcessor ();
	const auto changes = changesOf ({{kParamSub, 0.25}, {kParamInputAtten, 0.0}});

	// A flush: no buses at all.
	ProcessData flush {};
	flush.numSamples = 512;
	flush.inputParameterChanges = changes;
	EXPECT_EQ (processor->process (flush), kResultOk);
	EXPECT_EQ (heldValue (savedState (*processor), kParamSub), 0.25);

	// Buses without samples: nothing is written.
	const auto more = changesOf ({{kParam160, 0.6}});
	Signal<double> in (2, std::vector<double> (8, 0.5)), out (2, std::vector<double> (8, -3.0));
	// Zero samples with real buffers: the changes are stored, but the -3.0 already in the output
	// is not overwritten.
	EXPECT_EQ (processSpan (*processor, in, out, 0, 0, more), kResultOk);
	EXPECT_EQ (out, Signal<double> (2, std::vector<double> (8, -3.0)));
	EXPECT_EQ (heldValue (savedState (*processor), kParam160), 0.6);
	EXPECT_EQ (heldValue (savedState (*processor), kParamInputAtten), 0.0);
}

// The reference processes only samples 2000–2999. The other processor first receives 1000–1999
// flagged silent, then the same 2000–2999, and must match the reference exactly, which shows that
// the flagged block never reached its filters.
TEST (SilentInput, ClearsTheOutputsCopiesTheFlagsAndLeavesTheEngineAlone)
{
	// A processor with nothing left to play takes the short-cut. The flagged
	// block carries noise, which a processed block would have let in.
	const Signal<double> input = noise<double> (2, 3000);
	auto reference = makeProcessor ();
	auto withSilence = makeProcessor ();
	Signal<double> refIn = input, refOut (2, std::vector<double> (3000));
	processSpan (*reference, refIn, refOut, 2000, 1000);

	Signal<double> in = input, out (2, std::vector<double> (3000, 9.0));
	uint64 flags = 0;
	// 3 sets bits 0 and 1, one for each channel, so both channels are declared silent.
	processSpan (*withSilence, in, out, 1000, 1000, nullptr, 3, &flags);
	EXPECT_EQ (flags, 3u);
	for (const auto& ch : out)
		for (size_t n = 1000; n < 2000; ++n)
			ASSERT_EQ (ch[n], 0.0);
	// The clearing stops at the block's end, so sample 2000 still holds the 9.0 fill.
	EXPECT_EQ (out[0][2000], 9.0); // nothing beyond the block
	// The engine saw nothing of the flagged block.
	processSpan (*withSilence, in, out, 2000, 1000);
	for (size_t c = 0; c < 2; ++c)
		for (size_t n = 0; n < 1000; ++n)
			ASSERT_EQ (out[c][2000 + n], refOut[c][2000 + n]);
}

TEST (SilentInput, InPlaceBuffersAreLeftAsTheyAre)
{
	auto processor = makeProcessor ();
	Signal<float> buffers (2, std::vector<float> (256, 0.25f));
	// The input and output are the same buffers here, so the short-cut does not clear them, and
	// the 0.25 fill survives.
	processSpan (*processor, buffers, buffers, 0, 256, nullptr, 3);
	EXPECT_EQ (buffers, Signal<float> (2, std::vector<float> (256, 0.25f)));
}

TEST (SilentInput, PartialOrExtraFlagsAreProcessedAndCopied)
{
	// The flags come over from the input; a processed channel that carries
	// sound is not reported silent, whatever its input flag said.
	struct Case
	{
		uint64 flags;
		bool impulseOn[2];
		uint64 expected;
	};
	// Flags 1 and 2 mark only the channel without the impulse, and the output reports just that
	// bit. Flags 7 also mark both sounding channels, which lose their bits, while bit 2, beyond
	// the two channels, is copied through unchanged, giving 4.
	for (const Case& tc : {Case {1, {false, true}, 1}, Case {2, {true, false}, 2}, Case {7, {true, true}, 4}})
	{
		auto processor = makeProcessor ();
		Signal<double> in (2, std::vector<double> (300, 0.0)), out (2, std::vector<double> (300, 5.0));
		for (size_t c = 0; c < 2; ++c)
			in[c][0] = tc.impulseOn[c] ? 1.0 : 0.0;
		uint64 outFlags = 0;
		processSpan (*processor, in, out, 0, 300, nullptr, tc.flags, &outFlags);
		EXPECT_EQ (outFlags, tc.expected) << "flags " << tc.flags;
		for (size_t c = 0; c < 2; ++c)
			EXPECT_EQ (out[c][24] != 0.0, tc.impulseOn[c]) << "processed, flags " << tc.flags; // at the latency
	}
	auto mono = makeProcessor ();
	Signal<double> in (1, std::vector<double> (100, 0.0)), out (1, std::vector<double> (100, 5.0));
	uint64 outFlags = 0;
	// A mono block with its only channel flagged takes the short-cut: flag 1 comes back, and every
	// sample is cleared.
	processSpan (*mono, in, out, 0, 100, nullptr, 1, &outFlags);
	EXPECT_EQ (outFlags, 1u);
	EXPECT_EQ (out[0], std::vector<double> (100, 0.0));
}

// The block's own 32-bit buffers are used, not the 64-bit size given at setup. Only the 32 samples
// of the block are cleared, so the last 32 floats keep 3.0.
TEST (SilentInput, ClearsByTheBlocksOwnSampleSize)
{
	// Set up for 64-bit samples, then handed a 32-bit block: the clear stays
	// inside the block's float buffers.
	auto processor = makeProcessor (48000.0, kSample64);
	Signal<float> in (2, std::vector<float> (64, 0.0f)), out (2, std::vector<float> (64, 3.0f));
	processSpan (*processor, in, out, 0, 32, nullptr, 3);
	for (const auto& ch : out)
	{
		EXPECT_EQ (std::vector<float> (ch.begin (), ch.begin () + 32), std::vector<float> (32, 0.0f));
		EXPECT_EQ (std::vector<float> (ch.begin () + 32, ch.end ()), std::vector<float> (32, 3.0f));
	}
}

} // namespace
} // namespace tamsirel_test
