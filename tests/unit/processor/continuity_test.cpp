// The output does not depend on how the host cuts the signal into blocks, on
// whether it processes in place, or on a second channel being present.
#include "processorrig.h"

#include <gtest/gtest.h>

#include <random>

namespace tamsirel_test {
namespace {

// Settings that move several parameters off their defaults, so that the filters carry state that a
// wrong block split would expose; both processors in each check get the same list.
const std::vector<std::pair<ParamID, double>> kLivelySettings = {
    {kParamSub, 0.9}, {kParam650, 0.2}, {kParamYselFreq, 4.0 / 6.0}, {kParamYsel, 0.7}, {kParamInputAtten, 0.6}};

std::vector<int32> randomBlockSizes ()
{
	// The fixed seed gives the same sizes on every run, so a failure can be repeated.
	std::mt19937 random (7);
	// Empty and one-sample blocks come first, on a fresh processor, before the random sizes of 0
	// to 700.
	std::vector<int32> sizes {0, 1, 0, 1, 1};
	std::uniform_int_distribution<int32> size (0, 700);
	for (int i = 0; i < 60; ++i)
		sizes.push_back (size (random));
	return sizes;
}

template <typename T>
void expectSameOutputWhateverTheBlocks (double rate)
{
	// Sixty-five sizes averaging about 340 cover the 20000 samples, cycling through the list if
	// needed; processInBlocks cuts the last block short at the signal's end.
	const Signal<T> input = noise<T> (2, 20000);
	auto whole = makeProcessor (rate, kSampleSizeOf<T>);
	auto pieces = makeProcessor (rate, kSampleSizeOf<T>);
	applyParameters (*whole, kLivelySettings);
	applyParameters (*pieces, kLivelySettings);
	const Signal<T> a = processInBlocks (*whole, input, {20000});
	const Signal<T> b = processInBlocks (*pieces, input, randomBlockSizes ());
	// The comparison is exact: one block and many blocks must agree bit for bit.
	EXPECT_EQ (a, b);
}

TEST (BlockSplit, SameOutputFromOneBlockOrManyRandomBlocks32)
{
	// These rates select factors 4, 2 and 1, which are the same tiers the latency test expects.
	for (double rate : {44100.0, 96000.0, 192000.0})
		expectSameOutputWhateverTheBlocks<float> (rate);
}

TEST (BlockSplit, SameOutputFromOneBlockOrManyRandomBlocks64)
{
	for (double rate : {48000.0, 88200.0, 176400.0})
		expectSameOutputWhateverTheBlocks<double> (rate);
}

template <typename T>
void expectInPlaceEqualsSeparate ()
{
	const Signal<T> input = noise<T> (2, 5000);
	auto separate = makeProcessor (48000.0, kSampleSizeOf<T>);
	auto inPlace = makeProcessor (48000.0, kSampleSizeOf<T>);
	applyParameters (*separate, kLivelySettings);
	applyParameters (*inPlace, kLivelySettings);
	// The reference uses 256-sample blocks and the in-place run uses 250, so this also crosses
	// different block boundaries.
	const Signal<T> expected = processInBlocks (*separate, input, {256});

	Signal<T> buffer = input;
	// The same buffer is both input and output, so each channel's input pointer equals its output
	// pointer for all 20 calls.
	for (size_t pos = 0; pos < 5000; pos += 250)
		processSpan (*inPlace, buffer, buffer, pos, 250);
	EXPECT_EQ (buffer, expected);
}

TEST (InPlace, SameOutputAsSeparateBuffers)
{
	expectInPlaceEqualsSeparate<float> ();
	expectInPlaceEqualsSeparate<double> ();
}

TEST (Mono, ProcessesTheOnlyChannelLikeTheFirstOfTwo)
{
	const Signal<double> stereo = noise<double> (2, 6000);
	// Both processors run at default parameters, and the mono signal is the stereo signal's first
	// channel.
	const Signal<double> mono (1, stereo[0]);
	auto a = makeProcessor (44100.0);
	auto b = makeProcessor (44100.0);
	const Signal<double> stereoOut = processInBlocks (*a, stereo, {300});
	const Signal<double> monoOut = processInBlocks (*b, mono, {300});
	ASSERT_EQ (monoOut.size (), 1u);
	EXPECT_EQ (monoOut[0], stereoOut[0]);
	// The channels are independent and run through the same filters.
	auto c = makeProcessor (44100.0);
	// With the channels swapped, output 0 must match the stereo run's output 1.
	const Signal<double> swapped = processInBlocks (*c, Signal<double> {stereo[1], stereo[0]}, {300});
	EXPECT_EQ (swapped[0], stereoOut[1]);
}

} // namespace
} // namespace tamsirel_test
