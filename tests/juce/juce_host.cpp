/*
 * Keeps one process-wide host that tests reach through get, created by configure from main's
 * arguments and held in a file-local pointer. Relative paths are resolved against the working
 * directory. scan returns every description JUCE's VST 3 format reports for the bundle.
 * createPrepared builds on scan: it expects exactly one description, creates the instance,
 * switches it to double precision when asked and only then prepares it. findParameter maps a VST 3
 * parameter ID to JUCE's parameter object.
 */
#include "juce_host.h"

#include <gtest/gtest.h>

namespace tamsirel_juce {

namespace {
// Null until configure runs; a second configure destroys the earlier host and replaces it.
std::unique_ptr<JuceHost> theHost;
}

JuceHost::JuceHost (juce::File bundleIn, juce::File referenceIn)
: bundlePath (std::move (bundleIn)), referenceDir (std::move (referenceIn))
{
}

void JuceHost::configure (const juce::String& bundlePathIn, const juce::String& referenceDirIn)
{
	const auto cwd = juce::File::getCurrentWorkingDirectory ();
	// An empty reference argument becomes a default juce::File, which is what the processing tests
	// compare against to skip the reference checks.
	theHost.reset (new JuceHost (cwd.getChildFile (bundlePathIn),
	                             referenceDirIn.isEmpty () ? juce::File () : cwd.getChildFile (referenceDirIn)));
}

JuceHost& JuceHost::get ()
{
	jassert (theHost != nullptr);
	return *theHost;
}

juce::OwnedArray<juce::PluginDescription> JuceHost::scan ()
{
	juce::OwnedArray<juce::PluginDescription> found;
	format.findAllTypesForFile (found, bundlePath.getFullPathName ());
	return found;
}

std::unique_ptr<juce::AudioPluginInstance> JuceHost::createPrepared (double sampleRate, int blockSize, bool doublePrecision)
{
	auto found = scan ();
	// Zero descriptions and several both fail the test; for example, a bundle whose controller
	// class were also listed as an effect gives 2.
	if (found.size () != 1)
	{
		ADD_FAILURE () << "JUCE finds " << found.size () << " effects in " << bundlePath.getFullPathName ();
		return nullptr;
	}
	juce::String error;
	auto instance = format.createInstanceFromDescription (*found[0], sampleRate, blockSize, error);
	if (instance == nullptr)
	{
		ADD_FAILURE () << "JUCE cannot create the effect: " << error;
		return nullptr;
	}
	// Precision is switched before prepareToPlay, so the instance is prepared for the sample type
	// it will actually process.
	if (doublePrecision)
	{
		if (! instance->supportsDoublePrecisionProcessing ())
		{
			ADD_FAILURE () << "the effect offers no 64-bit processing";
			return nullptr;
		}
		instance->setProcessingPrecision (juce::AudioProcessor::doublePrecision);
	}
	instance->prepareToPlay (sampleRate, blockSize);
	return instance;
}

juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& instance, uint32_t id)
{
	// JUCE reports a hosted parameter's ID as decimal text, so ID 6 is matched against "6". The
	// first match in getParameters order wins, and parameters that are not hosted ones are
	// skipped.
	const auto wanted = juce::String (id);
	for (auto* parameter : instance.getParameters ())
		if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter))
			if (hosted->getParameterID () == wanted)
				return parameter;
	return nullptr;
}

} // namespace tamsirel_juce
