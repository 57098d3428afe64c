// Real-time factor of process: seconds of stereo audio per second of CPU, in
// 512-sample blocks of noise, at each oversampling factor and sample size.
#include "processor/tamsirelprocessor.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr int32 kBlock = 512;

template <typename T>
void processStereoNoise (benchmark::State& state)
{
	const double rate = static_cast<double> (state.range (0));
	IPtr<mirvant::TamsirelProcessor> processor (new mirvant::TamsirelProcessor, false);
	processor->initialize (nullptr);
	ProcessSetup setup {kRealtime, std::is_same<T, float>::value ? kSample32 : kSample64, kBlock, rate};
	processor->setupProcessing (setup);
	processor->setActive (true);

	std::vector<T> left (kBlock), right (kBlock), outLeft (kBlock), outRight (kBlock);
	uint32_t x = 12345;
	for (int32 n = 0; n < kBlock; ++n)
	{
		x = x * 1664525u + 1013904223u;
		left[static_cast<size_t> (n)] = static_cast<T> (static_cast<double> (x >> 8) / 16777216.0 - 0.5);
		x = x * 1664525u + 1013904223u;
		right[static_cast<size_t> (n)] = static_cast<T> (static_cast<double> (x >> 8) / 16777216.0 - 0.5);
	}
	T* in[2] = {left.data (), right.data ()};
	T* out[2] = {outLeft.data (), outRight.data ()};
	AudioBusBuffers inBus {}, outBus {};
	inBus.numChannels = outBus.numChannels = 2;
	if constexpr (std::is_same<T, float>::value)
	{
		inBus.channelBuffers32 = in;
		outBus.channelBuffers32 = out;
	}
	else
	{
		inBus.channelBuffers64 = in;
		outBus.channelBuffers64 = out;
	}
	ProcessData data {};
	data.symbolicSampleSize = setup.symbolicSampleSize;
	data.numSamples = kBlock;
	data.numInputs = data.numOutputs = 1;
	data.inputs = &inBus;
	data.outputs = &outBus;

	for (auto _ : state)
	{
		processor->process (data);
		benchmark::DoNotOptimize (outLeft.data ());
		benchmark::ClobberMemory ();
	}
	// Seconds of audio per second of wall time: the real-time factor.
	state.counters["realtime_factor"] =
	    benchmark::Counter (static_cast<double> (state.iterations ()) * kBlock / rate, benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK_TEMPLATE (processStereoNoise, float)->Arg (44100)->Arg (48000)->Arg (96000)->Arg (192000);
BENCHMARK_TEMPLATE (processStereoNoise, double)->Arg (44100)->Arg (48000)->Arg (96000)->Arg (192000);
