// Habits of the strictest hosts and validators: audio from a thread of its
// own while a third thread saves the project, automation with a point on
// every sample of every parameter, and every combination of silence flags.
#include "processorrig.h"
#include "staterecord.h"

#include "parameterdefaults.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace tamsirel_test {
namespace {

// The values the audio thread's automation sets, for block b: every
// parameter moves, and Bypass turns on and off.
double automatedValue (ParamID id, int block) { return ((block * 7 + static_cast<int> (id) * 3) % 20) / 20.0; }

TEST (HostThreads, ProcessFromItsOwnThreadWithSavesFromAThirdWhileTheAudioThreadRuns)
{
	// Set up on this thread, as a host's main thread does.
	auto processor = makeProcessor (44100.0, kSample32);
	constexpr int kBlocks = 10000;
	std::atomic<int> processed {0};
	std::atomic<bool> finite {true};
	std::thread audio ([&] {
		Signal<float> in = noise<float> (2, 64), out (2, std::vector<float> (64));
		for (int b = 0; b < kBlocks; ++b)
		{
			std::vector<std::pair<ParamID, double>> values;
			for (ParamID id = 0; id < static_cast<ParamID> (kNumParams); ++id)
				values.emplace_back (id, automatedValue (id, b));
			const auto changes = changesOf (values);
			processSpan (*processor, in, out, 0, 64, changes);
			for (const auto& channel : out)
				for (float v : channel)
					if (!std::isfinite (v))
						finite = false;
			processed.store (b + 1);
		}
	});
	int saves = 0;
	std::thread saver ([&] {
		while (processed.load () < kBlocks)
		{
			const Bytes saved = savedState (*processor);
			++saves;
			// A whole record of whole values, each the default or one the
			// automation set.
			ASSERT_EQ (saved.size (), 76u);
			EXPECT_TRUE (bypassWord (saved) == 0 || bypassWord (saved) == 1);
			for (int id = 1; id <= 9; ++id)
			{
				const double v = heldValue (saved, id);
				bool known = v == kParameterDefaults[id];
				for (int step = 0; step < 20 && !known; ++step)
					known = v == step / 20.0;
				EXPECT_TRUE (known) << id << ": " << v;
			}
		}
	});
	audio.join ();
	saver.join ();
	EXPECT_TRUE (finite.load ());
	EXPECT_GT (saves, 0);
	// Once the audio has stopped, the record holds the last block's values.
	const Bytes last = savedState (*processor);
	for (int id = 1; id <= 9; ++id)
		EXPECT_EQ (heldValue (last, id), automatedValue (static_cast<ParamID> (id), kBlocks - 1)) << id;
	EXPECT_EQ (bypassWord (last), automatedValue (kParamBypass, kBlocks - 1) > 0.5 ? 1 : 0);
}

TEST (Automation, APointOnEverySampleOfEveryParameterActsAsItsLastPoint)
{
	constexpr int32 kBlock = 256;
	auto dense = makeProcessor (48000.0);
	auto sparse = makeProcessor (48000.0);
	const Signal<double> sound = noise<double> (2, 8 * kBlock, 0.7, 3);
	Signal<double> in = sound, outDense (2, std::vector<double> (sound[0].size ()));
	Signal<double> outSparse = outDense;
	for (int b = 0; b < 8; ++b)
	{
		// Ramps that cross every list entry within the block, and a Bypass
		// that toggles on every sample.
		hostkit::ParameterChanges every, last;
		for (ParamID id = 0; id < static_cast<ParamID> (kNumParams); ++id)
			for (int32 s = 0; s < kBlock; ++s)
			{
				const double v = id == kParamBypass ? ((s + b) % 2 ? 1.0 : 0.0)
				                                    : std::fmod ((s + 31.0 * b + 17.0 * id) / kBlock, 1.0);
				every.add (id, s, v);
				if (s == kBlock - 1)
					last.add (id, 0, v);
			}
		const size_t offset = static_cast<size_t> (b) * kBlock;
		ASSERT_EQ (processSpan (*dense, in, outDense, offset, kBlock, &every), kResultOk);
		ASSERT_EQ (processSpan (*sparse, in, outSparse, offset, kBlock, &last), kResultOk);
	}
	EXPECT_EQ (outDense, outSparse);
	EXPECT_EQ (savedState (*dense), savedState (*sparse));
}

// Every combination of silence flags on a mono and a stereo bus, the bit above
// the last channel included, in 32-bit and 64-bit, in place or not. The host
// tells the truth (a flagged channel holds zeros): then the flags may spare
// work but never change a sample, and a channel flagged silent on the way out
// holds only zeros.
template <typename T>
void checkEveryFlagCombination (int channels, bool inPlace)
{
	for (uint64 flags = 0; flags < (uint64 (1) << (channels + 1)); ++flags)
	{
		SCOPED_TRACE (testing::Message () << channels << " channels, flags " << flags << (inPlace ? ", in place" : ""));
		auto flagged = makeProcessor (44100.0, hostkit::kSampleSizeOf<T>);
		auto reference = makeProcessor (44100.0, hostkit::kSampleSizeOf<T>);
		// Flagged zeros to a fresh processor (nothing to play: the shortcut),
		// sound, flagged zeros while the sound still rings, and sound again:
		// the flags must not disturb what the engine carries over either.
		for (int block = 0; block < 4; ++block)
		{
			const bool flaggedBlock = block % 2 == 0;
			Signal<T> in = noise<T> (channels, 300, 0.5, static_cast<uint32_t> (block + 1));
			if (flaggedBlock)
				for (int c = 0; c < channels; ++c)
					if ((flags >> c) & 1u)
						in[static_cast<size_t> (c)].assign (300, T (0));
			Signal<T> expectedIn = in, expected (static_cast<size_t> (channels), std::vector<T> (300));
			processSpan (*reference, expectedIn, expected, 0, 300);

			Signal<T> out (static_cast<size_t> (channels), std::vector<T> (300, T (-3)));
			uint64 outFlags = 0;
			if (inPlace)
			{
				processSpan (*flagged, in, in, 0, 300, nullptr, flaggedBlock ? flags : 0, &outFlags);
				out = in;
			}
			else
				processSpan (*flagged, in, out, 0, 300, nullptr, flaggedBlock ? flags : 0, &outFlags);
			ASSERT_EQ (out, expected) << "block " << block;
			for (int c = 0; c < channels; ++c)
			{
				const bool flaggedSilent = (outFlags >> c) & 1u;
				EXPECT_TRUE (!flaggedSilent || out[static_cast<size_t> (c)] == std::vector<T> (300, T (0)))
				    << "channel " << c;
			}
		}
	}
}

TEST (SilenceFlags, EveryCombinationOnMonoAndStereoChangesNoSample)
{
	for (int channels : {1, 2})
		for (bool inPlace : {false, true})
		{
			checkEveryFlagCombination<float> (channels, inPlace);
			checkEveryFlagCombination<double> (channels, inPlace);
		}
}

} // namespace
} // namespace tamsirel_test
