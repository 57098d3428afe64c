// A processor set up the way a host sets it up before the first block.
#pragma once

#include "processor/tamsirelprocessor.h"
#include "hostdoubles.h"

#include "base/source/fobject.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace tamsirel_test {

using mirvant::TamsirelProcessor;
using namespace mirvant; // the parameter IDs

inline IPtr<TamsirelProcessor> makeProcessor (double sampleRate = 48000.0, int32 sampleSize = kSample64)
{
	IPtr<TamsirelProcessor> processor (new TamsirelProcessor, false);
	processor->initialize (nullptr);
	ProcessSetup setup {kRealtime, sampleSize, 8192, sampleRate};
	processor->setupProcessing (setup);
	processor->setActive (true);
	return processor;
}

// Deterministic noise in -amplitude .. amplitude.
template <typename T>
Signal<T> noise (int channels, size_t length, double amplitude = 0.5, uint32_t seed = 1)
{
	Signal<T> s (static_cast<size_t> (channels), std::vector<T> (length));
	uint32_t x = seed * 2654435761u + 1u;
	for (auto& ch : s)
		for (auto& v : ch)
		{
			x ^= x << 13;
			x ^= x >> 17;
			x ^= x << 5;
			v = static_cast<T> (amplitude * (static_cast<double> (x) / 4294967295.0 * 2.0 - 1.0));
		}
	return s;
}

// Hands parameter values (by ID) over in a flush: a call without buses.
inline void applyParameters (IAudioProcessor& processor, const std::vector<std::pair<ParamID, double>>& values)
{
	const auto changes = changesOf (values);
	ProcessData flush {};
	flush.symbolicSampleSize = kSample64;
	flush.inputParameterChanges = changes;
	processor.process (flush);
}

inline std::string busName (IComponent& component, BusDirection dir)
{
	BusInfo info {};
	component.getBusInfo (kAudio, dir, 0, info);
	std::string name;
	for (int i = 0; i < 128 && info.name[i]; ++i)
		name += static_cast<char> (info.name[i]);
	return name;
}

} // namespace tamsirel_test
