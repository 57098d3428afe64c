/*
 * Runs a JUCE instance over the shared reference signal and compares its output with raw reference
 * files. Every sample vector uses one layout: blocks of kBlock samples, with channel 0 and then
 * channel 1 in each block, so a channel's block starts at (block * 2 + channel) * kBlock.
 * referenceInput builds that stream. process and runReferenceSchedule push it through one reused
 * AudioBuffer block by block; the schedule run also applies each block's parameter changes first.
 * readRawSamples loads a reference and matchesReference compares against it; the templates are
 * instantiated for float and double.
 */
#include "reference_run.h"


#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

namespace tamsirel_juce {

namespace {
// Same block size as the reference schedule, so the changes fall on the same block boundaries as
// in the bundle-level run.
constexpr int kBlock = tamsirel_test::kReferenceBlockSize;
constexpr int kChannels = 2;

template <typename Sample>
void copyIn (juce::AudioBuffer<Sample>& buffer, const std::vector<Sample>& from, int block)
{
	for (int channel = 0; channel < kChannels; ++channel)
		std::copy_n (from.data () + (block * kChannels + channel) * kBlock, kBlock, buffer.getWritePointer (channel));
}

template <typename Sample>
void copyOut (const juce::AudioBuffer<Sample>& buffer, std::vector<Sample>& to, int block)
{
	for (int channel = 0; channel < kChannels; ++channel)
		std::copy_n (buffer.getReadPointer (channel), kBlock, to.data () + (block * kChannels + channel) * kBlock);
}

template <typename Sample>
void processOneBlock (juce::AudioPluginInstance& instance, juce::AudioBuffer<Sample>& buffer, bool hostBypassed)
{
	juce::MidiBuffer midi;
	// The MIDI buffer stays empty; the bypassed call takes JUCE's host-bypass path instead of the
	// plug-in's processing.
	if (hostBypassed)
		instance.processBlockBypassed (buffer, midi);
	else
		instance.processBlock (buffer, midi);
}
} // namespace

template <typename Sample>
std::vector<Sample> referenceInput (int blocks)
{
	std::vector<Sample> input (static_cast<size_t> (blocks * kChannels * kBlock));
	for (int block = 0; block < blocks; ++block)
		for (int channel = 0; channel < kChannels; ++channel)
			for (int i = 0; i < kBlock; ++i)
				input[static_cast<size_t> ((block * kChannels + channel) * kBlock + i)] =
				    static_cast<Sample> (tamsirel_test::referenceSample (channel, int64_t (block) * kBlock + i));
	return input;
}

template <typename Sample>
std::vector<Sample> process (juce::AudioPluginInstance& instance, const std::vector<Sample>& input, bool hostBypassed)
{
	// Integer division drops a trailing partial block: those output samples are never processed
	// and stay zero.
	const int blocks = static_cast<int> (input.size ()) / (kChannels * kBlock);
	std::vector<Sample> output (input.size ());
	// Reused for every block; copyIn overwrites both channels fully before each call.
	juce::AudioBuffer<Sample> buffer (kChannels, kBlock);
	for (int block = 0; block < blocks; ++block)
	{
		copyIn (buffer, input, block);
		processOneBlock (instance, buffer, hostBypassed);
		copyOut (buffer, output, block);
	}
	return output;
}

template <typename Sample>
std::vector<Sample> runReferenceSchedule (juce::AudioPluginInstance& instance, BypassRoute route)
{
	const auto input = referenceInput<Sample> (tamsirel_test::kReferenceBlocks);
	std::vector<Sample> output (input.size ());
	juce::AudioBuffer<Sample> buffer (kChannels, kBlock);
	// Persists across blocks until the schedule changes ID 0 again.
	bool hostBypassed = false;
	for (int block = 0; block < tamsirel_test::kReferenceBlocks; ++block)
	{
		for (const auto& change : tamsirel_test::referenceChanges ())
		{
			if (change.block != block)
				continue;
			// On the host-bypass route, Bypass changes only switch between the two processing
			// calls, with values above 0.5 counting as on; every other change goes through
			// setValue.
			if (change.id == 0 && route == BypassRoute::hostBypassCall)
			{
				hostBypassed = change.value > 0.5;
				continue;
			}
			auto* parameter = findParameter (instance, change.id);
			if (parameter == nullptr)
			{
				ADD_FAILURE () << "no parameter with ID " << change.id;
				// An empty result then fails matchesReference on its size.
				return {};
			}
			// Set before the block is processed, like the offset-0 points in renderReference; the
			// value is narrowed to float, which firstBlockAffectedByFloatParameters accounts for.
			parameter->setValue (static_cast<float> (change.value));
		}
		copyIn (buffer, input, block);
		processOneBlock (instance, buffer, hostBypassed);
		copyOut (buffer, output, block);
	}
	return output;
}

template <typename Sample>
std::vector<Sample> readRawSamples (const juce::File& file)
{
	juce::MemoryBlock bytes;
	if (! file.loadFileAsData (bytes))
		return {};
	// The files are little-endian, as this machine is.
	std::vector<Sample> samples (bytes.getSize () / sizeof (Sample));
	std::memcpy (samples.data (), bytes.getData (), samples.size () * sizeof (Sample));
	return samples;
}

template <typename Sample>
testing::AssertionResult matchesReference (const std::vector<Sample>& actual, const std::vector<Sample>& expected,
                                           int exactBlocks, double relativeTolerance)
{
	if (actual.size () != expected.size ())
		return testing::AssertionFailure () << actual.size () << " samples against " << expected.size () << " in the reference";
	double worst = 0.0;
	for (size_t n = 0; n < actual.size (); ++n)
	{
		const int block = static_cast<int> (n / (kChannels * kBlock));
		const double a = actual[n], e = expected[n];
		// Relative to |e| but never to less than 1: with e = 4 the difference is divided by 4,
		// while with e = 0.25 it stays absolute.
		const double difference = std::fabs (a - e) / std::max (1.0, std::fabs (e));
		worst = std::max (worst, difference);
		// Blocks before exactBlocks must match bit for bit, later ones within the tolerance; the
		// first failing sample ends the comparison.
		const bool exact = block < exactBlocks;
		if (! (exact ? a == e : difference <= relativeTolerance))
		{
			// Example: n = 1792 gives block 1792 / 512 = 3 and channel (1792 / 256) % 2 = 1.
			const int channel = static_cast<int> (n / kBlock) % kChannels;
			std::ostringstream where;
			where.precision (17);
			where << "block " << block << ", channel " << channel << ", sample " << n % kBlock << ": " << a
			      << " against " << e << (exact ? " (must be equal)" : "");
			return testing::AssertionFailure () << where.str ();
		}
	}
	return testing::AssertionSuccess () << "largest relative difference " << worst;
}

int firstBlockAffectedByFloatParameters ()
{
	// Every parameter but InputAtten picks a list entry, which a value rounded to
	// 32 bits still picks; InputAtten's gain follows its value continuously.
	int first = tamsirel_test::kReferenceBlocks;
	// Only InputAtten changes count; 0.5 survives the round trip through float and does not, 0.1
	// does not survive and does. With no such change the result is kReferenceBlocks, so every
	// block must match exactly.
	for (const auto& change : tamsirel_test::referenceChanges ())
		if (change.id == 2 && static_cast<double> (static_cast<float> (change.value)) != change.value)
			first = std::min (first, change.block);
	return first;
}

// Explicit instantiations, so the header's template declarations link for float and double.
#define TAMSIREL_INSTANTIATE(Sample)                                                                                 \
	template std::vector<Sample> referenceInput<Sample> (int);                                                         \
	template std::vector<Sample> process<Sample> (juce::AudioPluginInstance&, const std::vector<Sample>&, bool);       \
	template std::vector<Sample> runReferenceSchedule<Sample> (juce::AudioPluginInstance&, BypassRoute);               \
	template std::vector<Sample> readRawSamples<Sample> (const juce::File&);                                           \
	template testing::AssertionResult matchesReference<Sample> (const std::vector<Sample>&, const std::vector<Sample>&, \
	                                                            int, double);
TAMSIREL_INSTANTIATE (float)
TAMSIREL_INSTANTIATE (double)
#undef TAMSIREL_INSTANTIATE

} // namespace tamsirel_juce
