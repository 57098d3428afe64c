// The saved record byte for byte, and how the processor reads it back.
#include "processorrig.h"
#include "uninterrupted.h"
#include "staterecord.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <thread>

namespace tamsirel_test {
namespace {

Bytes fromHex (const char* hex)
{
	Bytes bytes;
	unsigned value = 0;
	int digits = 0;
	for (const char* p = hex; *p; ++p)
	{
		if (*p == ' ')
			continue;
		// Accepts digits and uppercase A to F only, two digits per byte: "F0" gives 15, then 15 *
		// 16 + 0 = 240, which is pushed as 0xF0; a trailing odd digit is dropped.
		value = value * 16 + static_cast<unsigned> (*p <= '9' ? *p - '0' : *p - 'A' + 10);
		if (++digits == 2)
		{
			bytes.push_back (static_cast<uint8_t> (value));
			value = 0;
			digits = 0;
		}
	}
	return bytes;
}

// A fresh processor's record: not bypassed, Zoom 0.0, InputAtten 1.0, Ysel
// Freq and Ysel 0.0, the five bands 0.5.
const char* const kFreshRecord = "00000000"
                                 "0000000000000000"
                                 "000000000000F03F"
                                 "0000000000000000"
                                 "0000000000000000"
                                 "000000000000E03F"
                                 "000000000000E03F"
                                 "000000000000E03F"
                                 "000000000000E03F"
                                 "000000000000E03F";

TEST (State, FreshProcessorWritesTheDefaultRecord)
{
	// Built directly instead of through makeProcessor; the false argument makes the IPtr take over
	// the reference the new object starts with.
	IPtr<TamsirelProcessor> processor (new TamsirelProcessor, false);
	const Bytes expected = fromHex (kFreshRecord);
	// 76 bytes: a 4-byte bypass word followed by nine 8-byte values, as heldValue and record lay
	// them out.
	ASSERT_EQ (expected.size (), 76u);
	EXPECT_EQ (savedState (*processor), expected);
	// With no stream, saving and restoring both refuse.
	EXPECT_EQ (processor->getState (nullptr), kResultFalse);
	EXPECT_EQ (processor->setState (nullptr), kResultFalse);
}

TEST (State, RoundTripGivesTheSameBytes)
{
	auto processor = makeProcessor ();
	applyParameters (*processor, {{kParamBypass, 1.0}, {kParamZoom, 4.0 / 6.0}, {kParamSub, 0.15}, {kParamYsel, 0.35}});
	const Bytes saved = savedState (*processor);
	EXPECT_EQ (saved.size (), 76u);
	// 01000000 is the bypass word 1 in little-endian order.
	EXPECT_EQ (Bytes (saved.begin (), saved.begin () + 4), fromHex ("01000000"));

	auto other = makeProcessor ();
	ASSERT_EQ (restoreState (*other, saved), kResultOk);
	EXPECT_EQ (savedState (*other), saved);
	// Restoring onto the processor that wrote the record must also give back the same bytes.
	ASSERT_EQ (restoreState (*processor, saved), kResultOk);
	EXPECT_EQ (savedState (*processor), saved);
}

TEST (State, ShortRecordsAreRefusedWholeAndLongerOnesRead)
{
	auto processor = makeProcessor ();
	const Bytes before = savedState (*processor);
	// Every value differs from the fresh record's, so a partly read record would show in the saved
	// bytes.
	Bytes changed = record (1, {0.1, 0.2, 0.3, 0.4, 0.6, 0.7, 0.8, 0.9, 0.95});

	// One byte short (75 bytes): the whole record is refused, and the saved bytes show that no
	// field was taken from it.
	EXPECT_EQ (restoreState (*processor, Bytes (changed.begin (), changed.end () - 1)), kResultFalse);
	EXPECT_EQ (savedState (*processor), before);
	EXPECT_EQ (restoreState (*processor, Bytes ()), kResultFalse);
	// Three bytes are too few even for the bypass word.
	EXPECT_EQ (restoreState (*processor, Bytes (changed.begin (), changed.begin () + 3)), kResultFalse);
	EXPECT_EQ (savedState (*processor), before);

	// Appended byte by byte: GCC 12 warns falsely on a range insert here.
	Bytes longer = changed;
	for (const int extra : {0xDE, 0xAD, 0xBE, 0xEF})
		longer.push_back (static_cast<uint8_t> (extra));
	EXPECT_EQ (restoreState (*processor, longer), kResultOk);
	// The four trailing bytes are ignored, so the processor saves exactly the 76 bytes it read.
	EXPECT_EQ (savedState (*processor), changed);
}

TEST (State, ValuesAreBroughtIntoRangeAndNotANumberBecomesZero)
{
	auto processor = makeProcessor ();
	const double nan = std::numeric_limits<double>::quiet_NaN ();
	const double inf = std::numeric_limits<double>::infinity ();
	ASSERT_EQ (restoreState (*processor, record (0, {1.5, -0.25, nan, -nan, inf, -inf, 0.3, 1.0, 0.0})), kResultOk);
	const Bytes saved = savedState (*processor);
	// Values are clamped into [0, 1]: 1.5 and +inf become 1, -0.25 and -inf become 0, NaN of
	// either sign becomes 0, and in-range values pass unchanged.
	const double expected[] = {1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.3, 1.0, 0.0};
	for (int id = 1; id <= 9; ++id)
		EXPECT_EQ (heldValue (saved, id), expected[id - 1]) << "parameter " << id;
}

TEST (State, AnyNonZeroBypassWordMeansBypassed)
{
	auto processor = makeProcessor ();
	// The second {0, 0} follows -1, so it checks that a later record turns bypass off again;
	// INT32_MIN checks that a word with only the sign bit set still counts as bypassed.
	const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {1, 1}, {2, 1}, {-1, 1}, {0, 0}, {INT32_MIN, 1}};
	for (const auto& c : cases)
	{
		ASSERT_EQ (restoreState (*processor, record (c.first, {0, 1, 0, 0, .5, .5, .5, .5, .5})), kResultOk);
		EXPECT_EQ (bypassWord (savedState (*processor)), c.second) << "word " << c.first;
	}
	// And the audio follows: -1 bypasses the signal (192 kHz: no delay).
	auto audio = makeProcessor (192000.0);
	ASSERT_EQ (restoreState (*audio, record (-1, {0, 1, 0, 0, .5, .5, .5, .5, .5})), kResultOk);
	const Signal<double> input = noise<double> (2, 100);
	// When bypassed, the output must equal the input bit for bit.
	EXPECT_EQ (processInBlocks (*audio, input, {100}), input);
}

TEST (State, RestoreResetsNoAudioState)
{
	// Restores the processor's own saved state after each 1000-sample block; the output must match
	// a run with no restores.
	expectUninterrupted ([] (TamsirelProcessor& p) { ASSERT_EQ (restoreState (p, savedState (p)), kResultOk); });
}

TEST (State, SaveAndRestoreWhileTheAudioThreadRuns)
{
	auto processor = makeProcessor ();
	const Bytes a = record (0, {0.0, 1.0, 0.0, 0.0, 0.5, 0.5, 0.5, 0.5, 0.5});
	const Bytes b = record (1, {0.25, 0.3, 0.5, 0.9, 0.1, 0.8, 0.2, 0.7, 0.05});
	std::atomic<bool> done {false};
	std::atomic<int> blocks {0};
	std::thread audio ([&] {
		Signal<double> in = noise<double> (2, 256), out (2, std::vector<double> (256));
		const auto changes = changesOf ({{kParamSub, 0.6}});
		while (!done.load ())
		{
			// Every block carries a change of Sub to 0.6, which can overwrite the value of
			// whichever record was restored last.
			processSpan (*processor, in, out, 0, 256, changes);
			++blocks;
		}
	});
	// Blocks run before, during and after the saves and restores, so the race
	// checker sees the two threads meet on every held value.
	const auto waitForBlocks = [&blocks] (int count) {
		while (blocks.load () < count)
			std::this_thread::yield ();
	};
	waitForBlocks (1);
	for (int i = 0; i < 300; ++i)
	{
		// Even i restores b and odd i restores a, so each field keeps changing between the two
		// records.
		EXPECT_EQ (restoreState (*processor, i % 2 ? a : b), kResultOk);
		const Bytes saved = savedState (*processor);
		// Every field holds one whole value: one of the two records', or the
		// Sub value the audio thread keeps handing over.
		EXPECT_TRUE (bypassWord (saved) == 0 || bypassWord (saved) == 1);
		for (int id = 1; id <= 9; ++id)
		{
			const double v = heldValue (saved, id);
			// A value mixed from two records or torn between threads would match none of the three
			// values allowed here.
			EXPECT_TRUE (v == heldValue (a, id) || v == heldValue (b, id) || (id == kParamSub && v == 0.6)) << id;
		}
	}
	// Two more blocks after the last save, so the audio also runs after the final restore before
	// the thread is stopped.
	waitForBlocks (blocks.load () + 2);
	done = true;
	audio.join ();
}

// A stream that takes nothing: the processor still answers as it always does.
class RefusingStream : public IBStream
{
public:
	// Reads and writes report zero bytes done and fail; seek and tell fail too, and the object
	// offers no interfaces.
	tresult PLUGIN_API read (void*, int32, int32* done) override
	{
		if (done)
			*done = 0;
		return kResultFalse;
	}
	tresult PLUGIN_API write (void*, int32, int32* done) override
	{
		if (done)
			*done = 0;
		return kResultFalse;
	}
	tresult PLUGIN_API seek (int64, int32, int64*) override { return kResultFalse; }
	tresult PLUGIN_API tell (int64*) override { return kResultFalse; }
	tresult PLUGIN_API queryInterface (const TUID, void** obj) override
	{
		*obj = nullptr;
		return kNoInterface;
	}
	// The reference count is fixed at 1 because the stream lives on the test's stack and is never
	// freed through release.
	uint32 PLUGIN_API addRef () override { return 1; }
	uint32 PLUGIN_API release () override { return 1; }
};

TEST (State, AStreamThatTakesNothing)
{
	auto processor = makeProcessor ();
	const Bytes before = savedState (*processor);
	RefusingStream stream;
	// Saving into the stream still reports kResultOk although nothing could be written; reading
	// from it is refused and leaves the state as it was.
	EXPECT_EQ (processor->getState (&stream), kResultOk);
	EXPECT_EQ (processor->setState (&stream), kResultFalse);
	EXPECT_EQ (savedState (*processor), before);
}

} // namespace
} // namespace tamsirel_test
