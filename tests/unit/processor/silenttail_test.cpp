// Input flagged silent while the processor still has sound to play: the last
// samples of the dry line and the decimators' ringing must come out now, as
// zeros would bring them out, and never later in front of the next sound.
#include "processorrig.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tamsirel_test {
namespace {

TEST (SilentTail, BypassedDryLinePlaysOutInTheFlaggedBlock)
{
	auto processor = makeProcessor (48000.0);
	applyParameters (*processor, {{kParamBypass, 1.0}});
	Signal<double> in (1, std::vector<double> (768, 0.0)), out (1, std::vector<double> (768, -1.0));
	for (size_t n = 0; n < 256; ++n)
		in[0][n] = static_cast<double> (n + 1);

	processSpan (*processor, in, out, 0, 256);
	EXPECT_EQ (out[0][255], 232.0);
	uint64 flags = 0;
	processSpan (*processor, in, out, 256, 256, nullptr, 1, &flags);
	EXPECT_EQ (flags, 0u) << "the flagged block carries the tail";
	processSpan (*processor, in, out, 512, 128, nullptr, 1, &flags);
	EXPECT_EQ (flags, 1u) << "the dry line is empty, the output all zeros";
	processSpan (*processor, in, out, 640, 128);

	// The ramp 24 samples late, then nothing: 233 .. 256 open the flagged block.
	std::vector<double> expected (768, 0.0);
	for (size_t n = 24; n < 280; ++n)
		expected[n] = static_cast<double> (n - 23);
	EXPECT_EQ (out[0], expected);
}

// A processed block reports silent only the output channels that are silent.
TEST (SilentTail, OutputFlagsTellWhichChannelsCarryTheTail)
{
	for (int32 sampleSize : {kSample32, kSample64})
	{
		auto processor = makeProcessor (48000.0, sampleSize);
		const auto run = [&] (auto zero) {
			using T = decltype (zero);
			Signal<T> in = noise<T> (2, 512), out (2, std::vector<T> (512));
			std::fill (in[0].begin (), in[0].end (), zero); // sound on channel 1 only
			std::fill (in[1].begin () + 256, in[1].end (), zero);
			processSpan (*processor, in, out, 0, 256, nullptr, 1);
			uint64 flags = 0;
			processSpan (*processor, in, out, 256, 256, nullptr, 3, &flags);
			EXPECT_NE (out[1][256], zero);
			EXPECT_EQ (flags, 1u) << "sample size " << sampleSize;
		};
		if (sampleSize == kSample32)
			run (0.0f);
		else
			run (0.0);
	}
}

struct TailCase
{
	double rate;
	bool bypass;
	int32 sampleSize;
};

void PrintTo (const TailCase& tc, std::ostream* os)
{
	*os << tc.rate << " Hz, " << (tc.bypass ? "bypassed" : "wet") << ", "
	    << (tc.sampleSize == kSample32 ? "32" : "64") << "-bit";
}

class SilentTailCases : public ::testing::TestWithParam<TailCase>
{
};

// Sound, then zeros: flagging the zeros silent changes nothing of the output,
// including while the tail is spread over several short blocks.
template <typename T>
void expectFlagsChangeNothing (const TailCase& tc)
{
	Signal<T> input = noise<T> (2, 512);
	for (auto& ch : input)
		std::fill (ch.begin () + 256, ch.end (), T (0));
	const std::vector<int32> blocks = {256, 16, 16, 16, 208};

	Signal<T> expected, got;
	for (bool flagged : {false, true})
	{
		auto processor = makeProcessor (tc.rate, tc.sampleSize);
		applyParameters (*processor, {{kParamBypass, tc.bypass ? 1.0 : 0.0}, {kParamYselFreq, 0.5}, {kParamYsel, 0.6}});
		Signal<T> in = input, out (2, std::vector<T> (512, T (-5)));
		size_t pos = 0;
		for (int32 size : blocks)
		{
			processSpan (*processor, in, out, pos, size, nullptr, flagged && pos >= 256 ? 3 : 0);
			pos += static_cast<size_t> (size);
		}
		(flagged ? got : expected) = out;
	}
	EXPECT_NE (expected[0][260], T (0)) << "a tail to play";
	EXPECT_EQ (got, expected);
}

TEST_P (SilentTailCases, FlaggedZerosGiveWhatUnflaggedZerosGive)
{
	if (GetParam ().sampleSize == kSample32)
		expectFlagsChangeNothing<float> (GetParam ());
	else
		expectFlagsChangeNothing<double> (GetParam ());
}

INSTANTIATE_TEST_SUITE_P (RatesAndPaths, SilentTailCases,
                          ::testing::Values (TailCase {48000.0, true, kSample64}, TailCase {48000.0, false, kSample64},
                                             TailCase {96000.0, true, kSample64}, TailCase {96000.0, false, kSample64},
                                             TailCase {192000.0, false, kSample64},
                                             TailCase {48000.0, true, kSample32}, TailCase {48000.0, false, kSample32}));

// Once nothing is left to play the short-cut is taken again, even though the
// Ysel band, switched off, keeps its frozen states: they never reach the
// output. The flagged block carries noise that a processed block would let in.
// Under valgrind this run of silence would take too long (suite Silence).
TEST (Silence, ShortcutReturnsOnceNothingIsLeftToPlay)
{
	for (double rate : {48000.0, 192000.0})
	{
		auto processor = makeProcessor (rate);
		applyParameters (*processor, {{kParamYselFreq, 0.5}, {kParamYsel, 0.6}});
		const int32 block = 48000;
		Signal<double> in = noise<double> (1, block), out (1, std::vector<double> (block));
		processSpan (*processor, in, out, 0, block);
		applyParameters (*processor, {{kParamYselFreq, 0.0}});

		// Zeros until the five fixed bands have decayed to nothing, then one
		// more block for the decimator to empty.
		const auto& engine = processor->equaliser ();
		const auto fixedBandsAtRest = [&engine] {
			for (int b = 0; b < 5; ++b)
				if (engine.bandFilter (b, 0).ic1eq != 0.0 || engine.bandFilter (b, 0).ic2eq != 0.0)
					return false;
			return true;
		};
		Signal<double> zeros (1, std::vector<double> (block, 0.0));
		for (int i = 0; i < 400 && !fixedBandsAtRest (); ++i)
			processSpan (*processor, zeros, out, 0, block);
		ASSERT_TRUE (fixedBandsAtRest ()) << rate;
		processSpan (*processor, zeros, out, 0, block);
		const dsp::BandFilter ysel = engine.bandFilter (5, 0);
		ASSERT_NE (ysel.ic1eq, 0.0) << "the Ysel band is frozen with sound in it";

		uint64 flags = 0;
		processSpan (*processor, in, out, 0, block, nullptr, 1, &flags);
		EXPECT_EQ (flags, 1u);
		EXPECT_EQ (out[0], std::vector<double> (block, 0.0)) << rate;
		EXPECT_EQ (engine.bandFilter (5, 0).ic1eq, ysel.ic1eq);
		EXPECT_EQ (engine.bandFilter (5, 0).ic2eq, ysel.ic2eq);
		EXPECT_TRUE (fixedBandsAtRest ()) << "the engine saw nothing of the flagged block";
	}
}

} // namespace
} // namespace tamsirel_test
