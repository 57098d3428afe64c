// Real-time factor of process: seconds of stereo audio per second of CPU, in
// 512-sample blocks of noise, at each oversampling factor and sample size, and
// for blocks flagged silent while the filters still ring.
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

// The same for blocks of zeros flagged silent while the equaliser still rings
// after noise: the processor must process them like any other block (the tail
// is heard), and they must cost no more than ordinary blocks. Between the
// timed stretches, untimed noise keeps the filters ringing.
template <typename T>
void processSilentWhileRinging (benchmark::State& state)
{
	const double rate = static_cast<double> (state.range (0));
	auto processor = makeProcessor (rate, kSampleSizeOf<T>);
	Signal<T> sound = noise<T> (2, kBlock);
	Signal<T> zeros (2, std::vector<T> (kBlock));
	Signal<T> output (2, std::vector<T> (kBlock));
	constexpr int kSilentBlocks = 32;

	for (auto _ : state)
	{
		state.PauseTiming ();
		for (int b = 0; b < 8; ++b)
			processSpan (*processor, sound, output, 0, kBlock);
		state.ResumeTiming ();
		for (int b = 0; b < kSilentBlocks; ++b)
		{
			processSpan (*processor, zeros, output, 0, kBlock, nullptr, 3);
			benchmark::DoNotOptimize (output[0].data ());
			benchmark::ClobberMemory ();
		}
	}
	state.counters["realtime_factor"] = benchmark::Counter (
	    static_cast<double> (state.iterations ()) * kSilentBlocks * kBlock / rate, benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK_TEMPLATE (processSilentWhileRinging, float)->Arg (48000);
BENCHMARK_TEMPLATE (processSilentWhileRinging, double)->Arg (48000);
BENCHMARK_TEMPLATE (processStereoNoise, float)->Arg (44100)->Arg (48000)->Arg (96000)->Arg (192000);
BENCHMARK_TEMPLATE (processStereoNoise, double)->Arg (44100)->Arg (48000)->Arg (96000)->Arg (192000);
