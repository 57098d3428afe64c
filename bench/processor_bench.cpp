// Real-time factor of process: seconds of stereo audio per second of CPU, in
// 512-sample blocks of noise, at each oversampling factor and sample size.
#include "processorrig.h"

#include <benchmark/benchmark.h>

using namespace tamsirel_test;

namespace {

constexpr int32 kBlock = 512;

template <typename T>
void processStereoNoise (benchmark::State& state)
{
	const double rate = static_cast<double> (state.range (0));
	auto processor = makeProcessor (rate, kSampleSizeOf<T>);
	Signal<T> input = noise<T> (2, kBlock);
	Signal<T> output (2, std::vector<T> (kBlock));

	for (auto _ : state)
	{
		processSpan (*processor, input, output, 0, kBlock);
		benchmark::DoNotOptimize (output[0].data ());
		benchmark::ClobberMemory ();
	}
	// Seconds of audio per second of wall time: the real-time factor.
	state.counters["realtime_factor"] =
	    benchmark::Counter (static_cast<double> (state.iterations ()) * kBlock / rate, benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK_TEMPLATE (processStereoNoise, float)->Arg (44100)->Arg (48000)->Arg (96000)->Arg (192000);
BENCHMARK_TEMPLATE (processStereoNoise, double)->Arg (44100)->Arg (48000)->Arg (96000)->Arg (192000);
