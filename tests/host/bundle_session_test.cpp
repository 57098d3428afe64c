// A host session with the bundle from start to end: both objects created,
// connected and in step, buses negotiated, processing at the usual rates and
// both sample sizes, parameter changes, bypass, a project saved and loaded.
#include "bundle_fixture.h"

#include "processbuffers.h"
#include "reference_signal.h"
#include "tamsirelids.h"

#include <cmath>
#include <cstring>

namespace tamsirel_test {
namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace mirvant;

// Reads the ten controller parameters in ID order 0..9.
std::vector<double> controllerValues (IEditController& controller)
{
	std::vector<double> values;
	for (ParamID id = 0; id < 10; ++id)
		values.push_back (controller.getParamNormalized (id));
	return values;
}

// Reads the index-th double after the 4-byte bypass word; index 5 occupies bytes 44..51.
double recordValue (const hostkit::Bytes& record, int index)
{
	double value = 0;
	std::memcpy (&value, record.data () + 4 + 8 * index, sizeof value);
	return value;
}

// Numbers samples continuously across blocks, so block 2 of 256 samples starts at sample 512 of
// the reference signal.
template <typename Sample>
void fillReference (hostkit::ProcessBuffers<Sample>& block, int blockIndex, int samples)
{
	for (size_t c = 0; c < block.input.size (); ++c)
		for (int i = 0; i < samples; ++i)
			block.input[c][i] = static_cast<Sample> (referenceSample (int (c), int64_t (blockIndex) * samples + i));
}

TEST_F (LoadedBundle, ControllerFollowsTheProcessorsState)
{
	hostkit::HostedPlugin plugin;
	createPlugin (plugin);
	const auto state = plugin.saveState ();
	ASSERT_EQ (state.size (), 76u);
	// The freshly created controller must already hold these defaults from the processor's state.
	EXPECT_EQ (controllerValues (*plugin.controller),
	           (std::vector<double> {0.0, 0.0, 1.0, 0.0, 0.0, 0.5, 0.5, 0.5, 0.5, 0.5}));
	EXPECT_EQ (plugin.component->getState (nullptr), kResultFalse);
	EXPECT_EQ (plugin.controller->setComponentState (nullptr), kResultFalse);
	plugin.shutdown ();
}

TEST_F (LoadedBundle, BusesAreMonoOrStereoOnBothSides)
{
	hostkit::HostedPlugin plugin;
	createPlugin (plugin);
	EXPECT_TRUE (plugin.arrangeBuses (SpeakerArr::kMono));
	EXPECT_TRUE (plugin.arrangeBuses (SpeakerArr::kStereo));
	SpeakerArrangement in = SpeakerArr::kStereo, out = SpeakerArr::kMono;
	// Stereo in with mono out is refused, and the output keeps the stereo arrangement set before.
	EXPECT_EQ (plugin.processor->setBusArrangements (&in, 1, &out, 1), kResultFalse);
	SpeakerArrangement arrangement = 0;
	EXPECT_EQ (plugin.processor->getBusArrangement (kOutput, 0, arrangement), kResultTrue);
	EXPECT_EQ (arrangement, SpeakerArr::kStereo);
	plugin.shutdown ();
}

TEST_F (LoadedBundle, LatencyFollowsTheSampleRate)
{
	hostkit::HostedPlugin plugin;
	createPlugin (plugin);
	ASSERT_TRUE (plugin.arrangeBuses (SpeakerArr::kStereo));
	const struct
	{
		double rate;
		uint32 latency;
	} cases[] = {{44100, 24}, {48000, 24}, {88200, 12}, {96000, 12}, {176400, 0}, {192000, 0}};
	for (const auto& c : cases)
	{
		for (int32 size : {kSample32, kSample64})
		{
			SCOPED_TRACE (testing::Message () << c.rate << " Hz, sample size " << size);
			ASSERT_TRUE (plugin.start (c.rate, size, 512));
			EXPECT_EQ (plugin.processor->getLatencySamples (), c.latency);
			plugin.stop ();
		}
	}
	plugin.shutdown ();
}

// Bypass passes the input on, delayed by exactly the reported latency.
template <typename Sample>
void checkBypassIsTheDelayedInput (hostkit::HostedPlugin& plugin)
{
	ASSERT_TRUE (plugin.arrangeBuses (SpeakerArr::kStereo));
	ASSERT_TRUE (plugin.start (48000.0, hostkit::ProcessBuffers<Sample>::kSampleSize, 256));
	const uint32 latency = plugin.processor->getLatencySamples ();
	hostkit::ProcessBuffers<Sample> block (2, 256);
	std::vector<Sample> input[2], output[2];
	// Bypass is switched on at sample 0 of the first block, so all 1024 output samples come from
	// the bypassed path.
	for (int b = 0; b < 4; ++b)
	{
		fillReference (block, b, 256);
		if (b == 0)
			block.changes->add (kParamBypass, 0, 1.0);
		ASSERT_EQ (block.process (*plugin.processor, 256), kResultOk);
		for (int c = 0; c < 2; ++c)
		{
			input[c].insert (input[c].end (), block.input[c].begin (), block.input[c].end ());
			output[c].insert (output[c].end (), block.output[c].begin (), block.output[c].end ());
		}
	}
	// Exact equality: with a latency of 24, outputs 0..23 must be zero and output 24 must equal
	// input 0.
	for (int c = 0; c < 2; ++c)
		for (size_t n = 0; n < output[c].size (); ++n)
			ASSERT_EQ (output[c][n], n < latency ? Sample (0) : input[c][n - latency])
			    << "channel " << c << " sample " << n;
	plugin.stop ();
}

TEST_F (LoadedBundle, BypassIsTheLatencyDelayedInputIn32And64Bit)
{
	for (bool doublePrecision : {false, true})
	{
		SCOPED_TRACE (doublePrecision ? "64-bit" : "32-bit");
		hostkit::HostedPlugin plugin;
		createPlugin (plugin);
		if (doublePrecision)
			checkBypassIsTheDelayedInput<double> (plugin);
		else
			checkBypassIsTheDelayedInput<float> (plugin);
		// Byte 0 is the low byte of the bypass word on a little-endian machine, so it is 1 when
		// bypass reached the saved state.
		EXPECT_EQ (plugin.saveState ()[0], 1) << "the bypass reached the saved state";
		plugin.shutdown ();
	}
}

// With a saved record, that record is restored before buses and start and no changes are sent.
// Without one, the changes go into the first block. Output is gathered block by block, channel
// after channel.
template <typename Sample>
std::vector<Sample> processWithChanges (hostkit::HostedPlugin& plugin, const hostkit::Bytes* restore,
                                        int channels)
{
	const SpeakerArrangement arrangement = channels == 1 ? SpeakerArr::kMono : SpeakerArr::kStereo;
	if (restore)
	{
		EXPECT_TRUE (plugin.restoreState (*restore));
	}
	EXPECT_TRUE (plugin.arrangeBuses (arrangement));
	EXPECT_TRUE (plugin.start (48000.0, hostkit::ProcessBuffers<Sample>::kSampleSize, 256));
	hostkit::ProcessBuffers<Sample> block (channels, 256);
	std::vector<Sample> rendered;
	for (int b = 0; b < 6; ++b)
	{
		fillReference (block, b, 256);
		if (b == 0 && !restore)
		{
			block.changes->add (kParam650, 0, 0.2);
			block.changes->add (kParamSub, 0, 1.0);
			block.changes->add (kParamYselFreq, 0, 3.0 / 6.0);
			block.changes->add (kParamYsel, 0, 0.6);
			block.changes->add (kParamInputAtten, 0, 0.5);
			block.changes->add (kParamZoom, 0, 2.0 / 6.0);
		}
		EXPECT_EQ (block.process (*plugin.processor, 256), kResultOk);
		for (int c = 0; c < channels; ++c)
			rendered.insert (rendered.end (), block.output[c].begin (), block.output[c].end ());
	}
	plugin.stop ();
	return rendered;
}

// A session saved and loaded into fresh objects sounds as it did.
class HostSession : public LoadedBundle
{
protected:
	template <typename Sample>
	void checkSavedProjectSoundsTheSame (int channels)
	{
		hostkit::HostedPlugin original;
		createPlugin (original);
		const auto heard = processWithChanges<Sample> (original, nullptr, channels);
		const auto project = original.saveState ();
		original.shutdown ();

		ASSERT_EQ (project.size (), 76u);
		// Record positions differ from controller IDs: Zoom is record value 0 but controller ID 1,
		// 650 is value 5 but ID 6, and Sub is value 8 but ID 9.
		EXPECT_EQ (recordValue (project, 5), 0.2) << "650";
		EXPECT_EQ (recordValue (project, 8), 1.0) << "Sub";
		EXPECT_EQ (recordValue (project, 0), 2.0 / 6.0) << "Zoom";
		for (Sample s : heard)
			ASSERT_TRUE (std::isfinite (s));

		hostkit::HostedPlugin reloaded;
		createPlugin (reloaded);
		const auto reheard = processWithChanges<Sample> (reloaded, &project, channels);
		// Saving the reloaded session must give back the loaded bytes exactly.
		EXPECT_EQ (reloaded.saveState (), project);
		EXPECT_EQ (controllerValues (*reloaded.controller),
		           (std::vector<double> {0.0, 2.0 / 6.0, 0.5, 0.5, 0.6, 0.5, 0.2, 0.5, 0.5, 1.0}));
		// The reloaded session must reproduce the first session's output sample for sample.
		EXPECT_EQ (reheard, heard);
		reloaded.shutdown ();
	}
};

TEST_F (HostSession, SavedProjectRestoresTheSameSound32BitStereo) { checkSavedProjectSoundsTheSame<float> (2); }

TEST_F (HostSession, SavedProjectRestoresTheSameSound64BitMono) { checkSavedProjectSoundsTheSame<double> (1); }

TEST_F (LoadedBundle, ParameterChangesChangeTheSound)
{
	hostkit::HostedPlugin flat, shaped;
	createPlugin (flat);
	createPlugin (shaped);
	const auto a = processWithChanges<float> (flat, nullptr, 2);
	flat.shutdown ();
	// The same session without the changes.
	const auto project = shaped.saveState ();
	const auto b = processWithChanges<float> (shaped, &project, 2);
	shaped.shutdown ();
	EXPECT_NE (a, b);
}

} // namespace
} // namespace tamsirel_test
