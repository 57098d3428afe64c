// The one place that decides which kernels run: by what the CPU reports, once.
// The tables are constants, so naming a kernel runs none of its code.
#include "dsp/kernels/kernels.h"

namespace mirvant {
namespace dsp {

#define TAMSIREL_KERNEL_ENTRIES(isa)                                                                               \
	namespace isa {                                                                                                \
	void runBands (BandLanes&, const double*, const double*, int, int, double* const*);                            \
	void decimate (const TapRun*, int, int, double*);                                                            \
	}
TAMSIREL_KERNEL_ENTRIES (baseline)
TAMSIREL_KERNEL_ENTRIES (avx2fma)
#undef TAMSIREL_KERNEL_ENTRIES

namespace {
constexpr Kernels kBaseline {"baseline", baseline::runBands, baseline::decimate};
constexpr Kernels kAvx2Fma {"avx2+fma", avx2fma::runBands, avx2fma::decimate};
} // namespace

const Kernels& kernelsOf (KernelKind kind) { return kind == KernelKind::kAvx2Fma ? kAvx2Fma : kBaseline; }

bool cpuRuns (KernelKind kind)
{
	switch (kind)
	{
		case KernelKind::kAvx2Fma:
			// The compiler's check also asks the operating system whether it
			// saves the wide registers.
			__builtin_cpu_init ();
			return __builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma");
		default: return true;
	}
}

KernelKind fastestKernel ()
{
	static const KernelKind fastest = cpuRuns (KernelKind::kAvx2Fma) ? KernelKind::kAvx2Fma : KernelKind::kBaseline;
	return fastest;
}

} // namespace dsp
} // namespace mirvant
