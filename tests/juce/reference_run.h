// Drives a JUCE instance with the shared test signal and parameter schedule,
// block by block as the bundle-level test does, and compares outputs.
#pragma once

#include "juce_host.h"
#include "../common/reference_signal.h"

#include <gtest/gtest.h>

#include <vector>

namespace tamsirel_juce {

// How the schedule's Bypass changes reach the plug-in: as changes of the
// Bypass parameter like any other, or the way a JUCE host bypasses a plug-in
// (processBlockBypassed while bypassed, processBlock otherwise).
enum class BypassRoute
{
	parameter,
	hostBypassCall,
};

// The shared input for blocks [0, blocks), laid out as the reference files are:
// per block, the block size of channel 0, then of channel 1.
template <typename Sample>
std::vector<Sample> referenceInput (int blocks);

// Processes the input blocks through the instance, applying the schedule's
// changes at the start of their blocks; returns the output in the same layout.
template <typename Sample>
std::vector<Sample> runReferenceSchedule (juce::AudioPluginInstance& instance, BypassRoute route);

// Processes the given input (same layout) with no parameter changes.
template <typename Sample>
std::vector<Sample> process (juce::AudioPluginInstance& instance, const std::vector<Sample>& input, bool hostBypassed);

// Sample i of one channel's stream in that layout.
template <typename Sample>
Sample streamSample (const std::vector<Sample>& blocks, int channel, int i)
{
	constexpr int block = tamsirel_test::kReferenceBlockSize;
	return blocks[static_cast<size_t> ((i / block * 2 + channel) * block + i % block)];
}

// A raw little-endian file of samples, as the bundle-level test writes them.
template <typename Sample>
std::vector<Sample> readRawSamples (const juce::File& file);

// Equal sample for sample in the first exactBlocks blocks, and within
// relativeTolerance (of max(1, |expected|)) after that.
template <typename Sample>
testing::AssertionResult matchesReference (const std::vector<Sample>& actual, const std::vector<Sample>& expected,
                                           int exactBlocks, double relativeTolerance);

// The first block from which the host's 32-bit parameter values may make the
// output differ in its last bits from a host that sends 64-bit values.
int firstBlockAffectedByFloatParameters ();

} // namespace tamsirel_juce
