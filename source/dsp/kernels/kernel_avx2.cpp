// The kernels for CPUs with AVX2 and FMA: four lanes per instruction, fused
// multiply-add. Only the functions defined below the target switch use those
// instructions, and none of them runs before kernel dispatch has checked that
// the CPU has them; the rest of the plug-in runs on any x86-64 CPU. The switch
// sits in this file rather than in the build flags, so every build of these
// sources (the race checker's too) gets it, and it comes after the includes,
// so no inline function of a header is compiled for AVX2.
#include "dsp/kernels/kernels.h"

#include <immintrin.h>

#if defined(__clang__)
#pragma clang attribute push(__attribute__ ((target ("avx2,fma"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2,fma")
#endif

namespace mirvant {
namespace dsp {
namespace avx2fma {

typedef double V __attribute__ ((vector_size (32)));
typedef double VUnaligned __attribute__ ((vector_size (32), aligned (8), may_alias));

namespace {
inline V load (const double* p) { return *reinterpret_cast<const VUnaligned*> (p); }
inline void store (double* p, V v) { *reinterpret_cast<VUnaligned*> (p) = v; }
constexpr int kDecimationGroups = 3;
constexpr bool kWindowedDecimation = true;
inline V madd (V a, V b, V c) { return _mm256_fmadd_pd (a, b, c); }
inline double lane (V v, int i) { return v[i]; }
} // namespace

#include "dsp/kernels/kernelbody.h"

} // namespace avx2fma


} // namespace dsp
} // namespace mirvant

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
