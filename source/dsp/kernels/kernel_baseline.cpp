// The kernels for every x86-64 CPU: SSE2, a four-lane vector being two
// registers of two lanes, no fused multiply-add.
#include "dsp/kernels/kernels.h"

#include <emmintrin.h>

namespace mirvant {
namespace dsp {
namespace baseline {
namespace {

struct V
{
	__m128d low, high;

	V () = default;
	V (__m128d l, __m128d h) : low (l), high (h) {}
	V (double a, double b, double c, double d) : low (_mm_set_pd (b, a)), high (_mm_set_pd (d, c)) {}
};

inline V operator+ (V a, V b) { return {_mm_add_pd (a.low, b.low), _mm_add_pd (a.high, b.high)}; }
inline V operator* (V a, V b) { return {_mm_mul_pd (a.low, b.low), _mm_mul_pd (a.high, b.high)}; }
constexpr int kDecimationGroups = 2; // four SSE2 registers of accumulators: more spill to the stack
constexpr bool kWindowedDecimation = false;
inline V madd (V a, V b, V c) { return a * b + c; }
inline V load (const double* p) { return {_mm_loadu_pd (p), _mm_loadu_pd (p + 2)}; }
inline void store (double* p, V v)
{
	_mm_storeu_pd (p, v.low);
	_mm_storeu_pd (p + 2, v.high);
}
inline double lane (V v, int i)
{
	const __m128d half = i < 2 ? v.low : v.high;
	return i % 2 == 0 ? _mm_cvtsd_f64 (half) : _mm_cvtsd_f64 (_mm_unpackhi_pd (half, half));
}

} // namespace

#include "dsp/kernels/kernelbody.h"

} // namespace baseline
} // namespace dsp
} // namespace mirvant
