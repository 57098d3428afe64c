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

using Clock = std::chrono::steady_clock;

// Both engines take turns on the same blocks, one straightforward block and
// then as many engine blocks as take about as long, so that both meet the same
// load on a shared machine. Reports each one's real-time factor (seconds of
// stereo audio per second of wall time) and their ratio.
template <typename T>
void sideBySide (benchmark::State& state, KernelKind kind, double rate)
{
	constexpr int kEngineBlocks = 8;
	auto plain = std::make_unique<StraightforwardEngine> ();
	plain->setSampleRate (rate);
	auto engine = makeEngine (kind, rate);
	auto input = noise<T> (kBlock);
	auto output = input;
	const T* in[kChannels] = {input[0].data (), input[1].data ()};
	T* out[kChannels] = {output[0].data (), output[1].data ()};
	const EngineParameters params = lively ();

	double plainSeconds = 0.0, engineSeconds = 0.0;
	long plainBlocks = 0, engineBlocks = 0;
	for (auto _ : state)
	{
		const auto start = Clock::now ();
		plain->processBlock (in, out, kChannels, rate, kBlock, params);
		benchmark::DoNotOptimize (out[0]);
		benchmark::ClobberMemory ();
		const auto middle = Clock::now ();
		for (int b = 0; b < kEngineBlocks; ++b)
		{
			engine->processBlock (in, out, kChannels, rate, kBlock, params);
			benchmark::DoNotOptimize (out[0]);
			benchmark::ClobberMemory ();
		}
		const auto end = Clock::now ();
		plainSeconds += std::chrono::duration<double> (middle - start).count ();
		engineSeconds += std::chrono::duration<double> (end - middle).count ();
		++plainBlocks;
		engineBlocks += kEngineBlocks;
	}
	const double plainFactor = static_cast<double> (plainBlocks) * kBlock / rate / plainSeconds;
	const double engineFactor = static_cast<double> (engineBlocks) * kBlock / rate / engineSeconds;
	state.counters["straightforward_x"] = plainFactor;
	state.counters["engine_x"] = engineFactor;
	state.counters["ratio"] = engineFactor / plainFactor;
}

// Two seconds of noise, then sixty seconds of zeros, every block timed. The
// whole run is repeated and each block keeps its fastest time, so that what
// remains is the block's own cost and not the machine's other work.
template <typename T>
void zerosAfterNoise (benchmark::State& state, KernelKind kind)
{
	constexpr int kPasses = 5;
	const double rate = 48000.0;
	const int noiseBlocks = static_cast<int> (2 * rate / kBlock);
	const int zeroBlocks = static_cast<int> (60 * rate / kBlock);
	auto sound = noise<T> (kBlock);
	std::vector<std::vector<T>> zeros (kChannels, std::vector<T> (kBlock, T (0)));
	std::vector<std::vector<T>> output (kChannels, std::vector<T> (kBlock));
	T* out[kChannels] = {output[0].data (), output[1].data ()};
	const EngineParameters params = lively ();
	std::vector<double> fastest (static_cast<size_t> (noiseBlocks + zeroBlocks), 1e9);

	for (auto _ : state)
		for (int pass = 0; pass < kPasses; ++pass)
		{
			auto engine = makeEngine (kind, rate);
			for (int b = 0; b < noiseBlocks + zeroBlocks; ++b)
			{
				const auto& source = b >= noiseBlocks ? zeros : sound;
				const T* in[kChannels] = {source[0].data (), source[1].data ()};
				const auto start = Clock::now ();
				engine->processBlock (in, out, kChannels, rate, kBlock, params);
				benchmark::ClobberMemory ();
				const double took = std::chrono::duration<double> (Clock::now () - start).count ();
				fastest[static_cast<size_t> (b)] = std::min (fastest[static_cast<size_t> (b)], took);
			}
		}
	auto median = [] (std::vector<double> v) {
		std::nth_element (v.begin (), v.begin () + static_cast<long> (v.size () / 2), v.end ());
		return v[v.size () / 2];
	};
	const std::vector<double> noiseTimes (fastest.begin (), fastest.begin () + noiseBlocks);
	const std::vector<double> zeroTimes (fastest.begin () + noiseBlocks, fastest.end ());
	const double noiseMedian = median (noiseTimes);
	state.counters["zero_median/noise_median"] = median (zeroTimes) / noiseMedian;
	state.counters["zero_slowest/noise_median"] = *std::max_element (zeroTimes.begin (), zeroTimes.end ()) / noiseMedian;
}

std::string rateName (double rate) { return std::to_string (static_cast<int> (rate)); }

std::string sideBySideName (KernelKind kind, const char* type, double rate)
{
	return std::string ("side_by_side/") + kernelsOf (kind).name + "/" + type + "bit/" + rateName (rate);
}

// Collects every run's ratio while printing as usual: the median of the
// repetitions when there are several, else the single run's.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
	struct Figures
	{
		double plain, engine, ratio;
	};

	void ReportRuns (const std::vector<Run>& runs) override
	{
		ConsoleReporter::ReportRuns (runs);
		for (const Run& r : runs)
		{
			if (r.counters.count ("ratio") == 0)
				continue;
			const Figures f {r.counters.at ("straightforward_x").value, r.counters.at ("engine_x").value,
			                 r.counters.at ("ratio").value};
			if (r.run_type == Run::RT_Iteration)
				single[r.run_name.function_name] = f;
			else if (r.aggregate_name == "median")
				median[r.run_name.function_name] = f;
		}
	}

	const Figures* find (const std::string& name) const
	{
		auto m = median.find (name);
		if (m != median.end ())
			return &m->second;
		auto s = single.find (name);
		return s != single.end () ? &s->second : nullptr;
	}

private:
	std::map<std::string, Figures> single, median;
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

	for (KernelKind kind : kinds)
		for (const char* type : {"64", "32"})
			for (double rate : kRates)
			{
				const bool wide = std::string (type) == "64";
				benchmark::RegisterBenchmark (sideBySideName (kind, type, rate).c_str (), [=] (benchmark::State& s) {
					wide ? sideBySide<double> (s, kind, rate) : sideBySide<float> (s, kind, rate);
				});
			}
	for (KernelKind kind : kinds)
		benchmark::RegisterBenchmark ((std::string ("zeros_after_noise/") + kernelsOf (kind).name + "/32bit/48000").c_str (),
		                              [=] (benchmark::State& s) { zerosAfterNoise<float> (s, kind); })
		    ->Iterations (1)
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
				const RatioReporter::Figures* found = reporter.find (sideBySideName (kind, type, rate));
				if (!found)
					continue;
				const RatioReporter::Figures& f = *found;
				const double target = kind == KernelKind::kBaseline ? 4.0 : rate <= 48000.0 ? 8.0 : 6.0;
				std::printf ("%-10s %-7s %-6s %15.0fx %9.0fx %7.1fx %6.0fx%s\n", kernelsOf (kind).name,
				             (std::string (type) + "-bit").c_str (), rateName (rate).c_str (), f.plain, f.engine,
				             f.ratio, target, f.ratio >= target ? "" : "  (below)");
			}
	benchmark::Shutdown ();
	return 0;
}
