// The audio-effect base on its own: setup defaults, setupProcessing's partial
// copy when the sample size is refused, and the bus helpers.
#include "vst3extra/audioeffect.h"

#include <gtest/gtest.h>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// Exposes the protected processSetup and accepts only the 32-bit and 64-bit sample sizes, so any
// other symbolic size makes setupProcessing refuse.
class ProbeEffect : public AudioEffect
{
public:
	const ProcessSetup& setup () const { return processSetup; }
	tresult PLUGIN_API canProcessSampleSize (int32 size) SMTG_OVERRIDE
	{
		return size == kSample32 || size == kSample64 ? kResultTrue : kResultFalse;
	}
};

TEST (AudioEffect, StartsWithRealtime32BitAt44100)
{
	// Passing false makes IPtr take over the reference that new gives, without adding one.
	IPtr<ProbeEffect> fx (new ProbeEffect, false);
	EXPECT_EQ (fx->setup ().processMode, kRealtime);
	EXPECT_EQ (fx->setup ().symbolicSampleSize, kSample32);
	EXPECT_EQ (fx->setup ().maxSamplesPerBlock, 1024);
	EXPECT_EQ (fx->setup ().sampleRate, 44100.0);
	EXPECT_EQ (fx->getTailSamples (), kNoTail);
	// With no override, setProcessing answers kNotImplemented.
	EXPECT_EQ (fx->setProcessing (true), kNotImplemented);
	EXPECT_EQ (fx->getProcessContextRequirements (), 0u);
}

TEST (AudioEffect, RefusedSampleSizeKeepsTheOldSizeButTakesTheRest)
{
	IPtr<ProbeEffect> fx (new ProbeEffect, false);
	// A valid 64-bit setup is applied first, so the later refusal shows the size staying at 64
	// rather than falling back to a default.
	ProcessSetup s {kOffline, kSample64, 512, 96000.0};
	EXPECT_EQ (fx->setupProcessing (s), kResultOk);
	EXPECT_EQ (fx->setup ().symbolicSampleSize, kSample64);

	// Size 7 is neither kSample32 nor kSample64, so canProcessSampleSize refuses it.
	ProcessSetup bad {kPrefetch, 7, 256, 48000.0};
	// Refused, yet the mode, the block size and the rate below are copied anyway; only the sample
	// size keeps its old value.
	EXPECT_EQ (fx->setupProcessing (bad), kResultFalse);
	EXPECT_EQ (fx->setup ().symbolicSampleSize, kSample64);
	EXPECT_EQ (fx->setup ().processMode, kPrefetch);
	EXPECT_EQ (fx->setup ().maxSamplesPerBlock, 256);
	EXPECT_EQ (fx->setup ().sampleRate, 48000.0);
}

TEST (AudioEffect, BusHelpersAndArrangementLookup)
{
	IPtr<ProbeEffect> fx (new ProbeEffect, false);
	SpeakerArrangement arr = 0;
	// Before any bus exists, even index 0 is out of range.
	EXPECT_EQ (fx->getBusArrangement (kInput, 0, arr), kInvalidArgument);
	EXPECT_EQ (fx->getAudioInput (0), nullptr);

	fx->addAudioInput (STR16 ("In"), SpeakerArr::kStereo);
	fx->addAudioOutput (STR16 ("Out"), SpeakerArr::kMono);
	ASSERT_NE (fx->getAudioInput (0), nullptr);
	EXPECT_EQ (fx->getAudioInput (1), nullptr);
	// A negative index gives null, just as an index past the end does.
	EXPECT_EQ (fx->getAudioInput (-1), nullptr);
	EXPECT_EQ (fx->getBusArrangement (kInput, 0, arr), kResultTrue);
	EXPECT_EQ (arr, SpeakerArr::kStereo);
	EXPECT_EQ (fx->getBusArrangement (kOutput, 0, arr), kResultTrue);
	EXPECT_EQ (arr, SpeakerArr::kMono);
	// There is only one output bus, so index 1 is refused.
	EXPECT_EQ (fx->getBusArrangement (kOutput, 1, arr), kInvalidArgument);
	EXPECT_EQ (fx->getBusCount (kAudio, kInput), 1);

	BusInfo info {};
	// getBusInfo takes the channel count from the bus's arrangement (stereo, 2 channels); an added
	// audio bus is a main bus that is active by default.
	EXPECT_EQ (fx->getBusInfo (kAudio, kInput, 0, info), kResultTrue);
	EXPECT_EQ (info.channelCount, 2);
	EXPECT_EQ (info.busType, kMain);
	EXPECT_EQ (info.flags, static_cast<uint32> (BusInfo::kDefaultActive));
}

} // namespace
