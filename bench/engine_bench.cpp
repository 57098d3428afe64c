// The engine's speed against the straightforward equaliser, measured side by
// side in one run: stereo noise in 512-sample blocks at 44.1 and 48 kHz (x4),
// 96 kHz (x2) and 192 kHz (x1), 32- and 64-bit, on each kernel this CPU runs.
// After the runs a table gives each kernel's real-time factor as a multiple of
// the straightforward one's, beside the factor it is meant to reach.
//
//   engine_bench [--kernel=baseline|avx2+fma] [Google Benchmark options]
//
// A last group times every block of a long run of zeros after noise, as a
// host that feeds silence to a ringing equaliser does; it reports the slowest
// and the median zero block against the median noise block.
#include "straightforward_engine.h"

#include "dsp/equaliserengine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace mirvant::dsp;
using tamsirel_test::StraightforwardEngine;

namespace {

constexpr int kBlock = 512;
constexpr int kChannels = 2;
const double kRates[] = {44100.0, 48000.0, 96000.0, 192000.0};

// Every band carries weight: the Ysel band on at 110 Hz.
EngineParameters lively ()
{
	EngineParameters p {};
	p.paramInputAtten = 0.8;
	p.paramYselFreq = 4.0 / 6.0;
	p.paramYsel = 0.6;
	p.param2k5 = 0.55;
	p.param650 = 0.3;
	p.param160 = 0.7;
	p.param40 = 0.5;
	p.paramSub = 0.9;
	p.bypass = false;
	return p;
}

template <typename T>
std::vector<std::vector<T>> noise (size_t length)
{
	std::vector<std::vector<T>> s (kChannels, std::vector<T> (length));
	uint32_t x = 2463534242u;
	for (auto& channel : s)
		for (T& v : channel)
		{
			x ^= x << 13;
			x ^= x >> 17;
			x ^= x << 5;
			v = static_cast<T> (0.9 * (static_cast<double> (x) / 4294967295.0 * 2.0 - 1.0));
		}
	return s;
}

std::unique_ptr<EqualiserEngine> makeEngine (KernelKind kind, double rate)
{
	auto engine = std::make_unique<EqualiserEngine> ();
	engine->useKernels (kind);
	engine->designDecimators ();
	engine->setSampleRate (rate);
	return engine;
}

// Seconds of stereo audio per second of CPU.
template <typename Engine, typename T>
void run (benchmark::State& state, Engine& engine, double rate)
{
	auto input = noise<T> (kBlock);
	auto output = input;
	const T* in[kChannels] = {input[0].data (), input[1].data ()};
	T* out[kChannels] = {output[0].data (), output[1].data ()};
	const EngineParameters params = lively ();
	for (auto _ : state)
	{
		engine.processBlock (in, out, kChannels, rate, kBlock, params);
		benchmark::DoNotOptimize (out[0]);
		benchmark::ClobberMemory ();
	}
	state.counters["realtime_factor"] =
	    benchmark::Counter (static_cast<double> (state.iterations ()) * kBlock / rate, benchmark::Counter::kIsRate);
}

template <typename T>
void straightforward (benchmark::State& state, double rate)
{
	auto engine = std::make_unique<StraightforwardEngine> ();
	engine->setSampleRate (rate);
	run<StraightforwardEngine, T> (state, *engine, rate);
}

template <typename T>
void engineOn (benchmark::State& state, KernelKind kind, double rate)
{
	auto engine = makeEngine (kind, rate);
	run<EqualiserEngine, T> (state, *engine, rate);
}

// Two seconds of noise, then sixty seconds of zeros, every block timed.
template <typename T>
void zerosAfterNoise (benchmark::State& state, KernelKind kind)
{
	const double rate = 48000.0;
	const int noiseBlocks = static_cast<int> (2 * rate / kBlock);
	const int zeroBlocks = static_cast<int> (60 * rate / kBlock);
	auto sound = noise<T> (kBlock);
	std::vector<std::vector<T>> zeros (kChannels, std::vector<T> (kBlock, T (0)));
	std::vector<std::vector<T>> output (kChannels, std::vector<T> (kBlock));
	T* out[kChannels] = {output[0].data (), output[1].data ()};
	const EngineParameters params = lively ();
	double noiseMedian = 0.0, zeroMedian = 0.0, zeroWorst = 0.0;

	for (auto _ : state)
	{
		auto engine = makeEngine (kind, rate);
		std::vector<double> noiseTimes, zeroTimes;
		for (int b = 0; b < noiseBlocks + zeroBlocks; ++b)
		{
			const bool silent = b >= noiseBlocks;
			const T* in[kChannels] = {(silent ? zeros : sound)[0].data (), (silent ? zeros : sound)[1].data ()};
			const auto start = std::chrono::steady_clock::now ();
			engine->processBlock (in, out, kChannels, rate, kBlock, params);
			benchmark::ClobberMemory ();
			const std::chrono::duration<double> took = std::chrono::steady_clock::now () - start;
			(silent ? zeroTimes : noiseTimes).push_back (took.count ());
		}
		auto median = [] (std::vector<double> v) {
			std::nth_element (v.begin (), v.begin () + static_cast<long> (v.size () / 2), v.end ());
			return v[v.size () / 2];
		};
		noiseMedian = median (noiseTimes);
		zeroMedian = median (zeroTimes);
		zeroWorst = *std::max_element (zeroTimes.begin (), zeroTimes.end ());
	}
	state.counters["zero_median/noise_median"] = zeroMedian / noiseMedian;
	state.counters["zero_slowest/noise_median"] = zeroWorst / noiseMedian;
}

std::string rateName (double rate) { return std::to_string (static_cast<int> (rate)); }

// Collects every run's real-time factor while printing as usual.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
	void ReportRuns (const std::vector<Run>& runs) override
	{
		ConsoleReporter::ReportRuns (runs);
		for (const Run& r : runs)
		{
			auto it = r.counters.find ("realtime_factor");
			if (it != r.counters.end () && r.run_type == Run::RT_Iteration)
				factors[r.benchmark_name ()] = it->second.value;
		}
	}

	std::map<std::string, double> factors;
};

} // namespace

int main (int argc, char** argv)
{
	std::vector<KernelKind> kinds;
	for (KernelKind kind : {KernelKind::kAvx2Fma, KernelKind::kBaseline})
		if (cpuRuns (kind))
			kinds.push_back (kind);
	for (int i = 1; i < argc; ++i)
		if (std::strncmp (argv[i], "--kernel=", 9) == 0)
		{
			const std::string wanted = argv[i] + 9;
			std::vector<KernelKind> chosen;
			for (KernelKind kind : kinds)
				if (wanted == kernelsOf (kind).name)
					chosen.push_back (kind);
			if (chosen.empty ())
			{
				std::fprintf (stderr, "this CPU runs no kernel named %s\n", wanted.c_str ());
				return 1;
			}
			kinds = chosen;
			std::memmove (argv + i, argv + i + 1, sizeof (char*) * static_cast<size_t> (argc - i));
			--argc;
			--i;
		}

	for (const char* type : {"64", "32"})
		for (double rate : kRates)
		{
			const std::string suffix = std::string ("/") + type + "bit/" + rateName (rate);
			const bool wide = std::string (type) == "64";
			benchmark::RegisterBenchmark (("straightforward" + suffix).c_str (), [=] (benchmark::State& s) {
				wide ? straightforward<double> (s, rate) : straightforward<float> (s, rate);
			});
			for (KernelKind kind : kinds)
				benchmark::RegisterBenchmark ((std::string ("engine/") + kernelsOf (kind).name + suffix).c_str (),
				                              [=] (benchmark::State& s) {
					                              wide ? engineOn<double> (s, kind, rate) : engineOn<float> (s, kind, rate);
				                              });
		}
	for (KernelKind kind : kinds)
		benchmark::RegisterBenchmark ((std::string ("zeros_after_noise/") + kernelsOf (kind).name + "/32bit/48000").c_str (),
		                              [=] (benchmark::State& s) { zerosAfterNoise<float> (s, kind); })
		    ->Iterations (2)
		    ->Unit (benchmark::kMillisecond);

	benchmark::Initialize (&argc, argv);
	RatioReporter reporter;
	benchmark::RunSpecifiedBenchmarks (&reporter);

	// The engine's real-time factor as a multiple of the straightforward one's.
	std::printf ("\n%-10s %-7s %-6s %16s %10s %8s %7s\n", "kernel", "sample", "rate", "straightforward", "engine",
	             "ratio", "target");
	for (KernelKind kind : kinds)
		for (const char* type : {"64", "32"})
			for (double rate : kRates)
			{
				const std::string suffix = std::string ("/") + type + "bit/" + rateName (rate);
				const auto plain = reporter.factors.find ("straightforward" + suffix);
				const auto fast = reporter.factors.find (std::string ("engine/") + kernelsOf (kind).name + suffix);
				if (plain == reporter.factors.end () || fast == reporter.factors.end ())
					continue;
				const double ratio = fast->second / plain->second;
				const double target =
				    kind == KernelKind::kBaseline ? 4.0 : rate <= 48000.0 ? 8.0 : 6.0;
				std::printf ("%-10s %-7s %-6s %15.0fx %9.0fx %7.1fx %6.0fx%s\n", kernelsOf (kind).name,
				             (std::string (type) + "-bit").c_str (), rateName (rate).c_str (), plain->second,
				             fast->second, ratio, target, ratio >= target ? "" : "  (below)");
			}
	benchmark::Shutdown ();
	return 0;
}
