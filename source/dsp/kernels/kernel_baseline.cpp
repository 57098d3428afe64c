// The kernels for every x86-64 CPU: SSE2, two lanes per instruction (the
// compiler splits each four-lane vector in two), no fused multiply-add.
#include "dsp/kernels/kernels.h"

// Four-lane vectors without AVX change the calling convention of functions
// that pass them by value; every such function here is inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace mirvant {
namespace dsp {
namespace baseline {

typedef double V __attribute__ ((vector_size (32)));
typedef double VUnaligned __attribute__ ((vector_size (32), aligned (8), may_alias));

namespace {
inline V load (const double* p) { return *reinterpret_cast<const VUnaligned*> (p); }
inline void store (double* p, V v) { *reinterpret_cast<VUnaligned*> (p) = v; }
inline V madd (V a, V b, V c) { return a * b + c; }
} // namespace

#include "dsp/kernels/kernelbody.h"

} // namespace baseline


} // namespace dsp
} // namespace mirvant
