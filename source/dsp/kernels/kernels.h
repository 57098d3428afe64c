// The equaliser's inner loops, compiled once for every instruction set the
// engine can use, and the one place that picks among them at run time.
#pragma once

#include "dsp/decimator.h"
#include "dsp/kernels/bandlanes.h"

namespace mirvant {
namespace dsp {

enum class KernelKind
{
	kBaseline, // SSE2: every x86-64 CPU has it
	kAvx2Fma,  // AVX2 with fused multiply-add
};

struct Kernels
{
	const char* name;

	// Advances all band lanes over `count` host samples of attenuated input
	// (x0 for channel 0, x1 for channel 1, unread for one channel),
	// zero-stuffed to the lanes' factor n. Sub-sample j of channel c, summed
	// over the weighted bands, goes to y[c * n + j][s]; with one channel only
	// y[0 .. n-1] are written.
	void (*runBands) (BandLanes& lanes, const double* x0, const double* x1, int channels, int count,
	                  double* const* y);

	// `count` outputs of one decimation filter: out[s] is the sum over the
	// runs of taps[i] * (newer[s - i] + older[s + i]) (see TapRun). May read
	// up to three entries past those the outputs need.
	void (*decimate) (const TapRun* runs, int runCount, int count, double* out);
};

// The kernels of one instruction set, whether or not this CPU can run them.
const Kernels& kernelsOf (KernelKind kind);

// Whether this CPU (and its operating system) can run the kernels of `kind`.
bool cpuRuns (KernelKind kind);

// The fastest kind this CPU runs; decided once, at the first call.
KernelKind fastestKernel ();

} // namespace dsp
} // namespace mirvant
