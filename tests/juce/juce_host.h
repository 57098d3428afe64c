// The host side of the checker: JUCE's own VST 3 hosting, pointed at the bundle
// given on the command line. Every test reaches the plug-in only through what a
// JUCE-based host sees: the scanned description and AudioPluginInstance.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>
#include <memory>

namespace tamsirel_juce {

class JuceHost
{
public:
	// Set once by main from the command line, before any test runs.
	static void configure (const juce::String& bundlePath, const juce::String& referenceDir);
	static JuceHost& get ();

	const juce::File& bundle () const { return bundlePath; }
	// Empty when no reference folder was given.
	const juce::File& referenceFolder () const { return referenceDir; }

	// Everything JUCE's VST 3 scanner reports for the bundle.
	juce::OwnedArray<juce::PluginDescription> scan ();

	// A new instance of the bundle's one effect, prepared to play at the rate,
	// in single or double precision. Fails the current test when JUCE cannot
	// create it.
	std::unique_ptr<juce::AudioPluginInstance> createPrepared (double sampleRate, int blockSize, bool doublePrecision = false);

private:
	JuceHost (juce::File bundleIn, juce::File referenceIn);

	juce::File bundlePath;
	juce::File referenceDir;
	juce::VST3PluginFormat format;
};

// The parameter that JUCE exposes for a VST 3 parameter ID, or null.
juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& instance, uint32_t id);

} // namespace tamsirel_juce
