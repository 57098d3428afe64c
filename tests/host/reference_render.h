// Drives a processor through the shared reference signal and parameter
// schedule: 48 kHz, stereo, blocks of 256 samples, each change a point at
// offset 0 of its block. The output holds, block by block, channel 0's
// samples and then channel 1's.
#pragma once

#include "processbuffers.h"
#include "hostedplugin.h"
#include "reference_signal.h"

#include <vector>

namespace tamsirel_test {

template <typename Sample>
std::vector<Sample> renderReference (hostkit::HostedPlugin& plugin)
{
	using namespace Steinberg::Vst;
	std::vector<Sample> rendered;
	if (!plugin.arrangeBuses (SpeakerArr::kStereo) ||
	    !plugin.start (48000.0, hostkit::ProcessBuffers<Sample>::kSampleSize, kReferenceBlockSize))
		return rendered;

	hostkit::ProcessBuffers<Sample> block (2, kReferenceBlockSize);
	for (int b = 0; b < kReferenceBlocks; ++b)
	{
		for (int c = 0; c < 2; ++c)
			for (int i = 0; i < kReferenceBlockSize; ++i)
				block.input[c][i] = static_cast<Sample> (referenceSample (c, int64_t (b) * kReferenceBlockSize + i));
		for (const auto& change : referenceChanges ())
			if (change.block == b)
				block.changes->add (change.id, 0, change.value);
		if (block.process (*plugin.processor, kReferenceBlockSize) != Steinberg::kResultOk)
			return {};
		for (int c = 0; c < 2; ++c)
			rendered.insert (rendered.end (), block.output[c].begin (), block.output[c].end ());
	}
	plugin.stop ();
	return rendered;
}

} // namespace tamsirel_test
