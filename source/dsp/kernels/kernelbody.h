// The body of the equaliser's inner loops, written once over four-lane
// vectors of doubles (the compiler's vector extension) and compiled once per
// instruction set. The file that includes it defines, inside a namespace of
// its own, the vector type V, its unaligned load and store, and madd (a * b + c,
// fused where the instruction set has it). No include guard: each kernel file
// includes it once. Only runBands and decimate have external linkage, under
// the including file's namespace; the body calls no inline function from
// elsewhere, so nothing compiled here for one instruction set can stand in
// for another's.

namespace {

inline V splat (double v) { return V {v, v, v, v}; }

// One sub-sample of the twelve band filters, all fed the same input lanes u,
// returning the weighted sum of the responses in each lane. The state update
// is the band filter's own step, operation for operation.
struct BandBank
{
	V ic1[BandLanes::kGroups], ic2[BandLanes::kGroups];
	V a2[BandLanes::kGroups], a2gk[BandLanes::kGroups], a3[BandLanes::kGroups], w[BandLanes::kGroups];
	V a1, a1gk; // of the high-pass group

	explicit BandBank (const BandLanes& lanes)
	{
		for (int g = 0; g < BandLanes::kGroups; ++g)
		{
			const int l = g * BandLanes::kWidth;
			ic1[g] = load (lanes.ic1eq + l);
			ic2[g] = load (lanes.ic2eq + l);
			a2[g] = load (lanes.a2 + l);
			a2gk[g] = load (lanes.a2gk + l);
			a3[g] = load (lanes.a3 + l);
			w[g] = load (lanes.weight + l);
		}
		const int hp = BandLanes::kBandPassGroups * BandLanes::kWidth;
		a1 = load (lanes.a1 + hp);
		a1gk = load (lanes.a1gk + hp);
	}

	void storeStates (BandLanes& lanes) const
	{
		for (int g = 0; g < BandLanes::kGroups; ++g)
		{
			store (lanes.ic1eq + g * BandLanes::kWidth, ic1[g]);
			store (lanes.ic2eq + g * BandLanes::kWidth, ic2[g]);
		}
	}

	__attribute__ ((always_inline)) V tick (V u)
	{
		const V two = splat (2.0);
		V sum = splat (0.0);
		for (int g = 0; g < BandLanes::kGroups; ++g)
		{
			const V held = ic1[g];
			const V e = u - ic2[g];
			const V t1 = madd (a2[g], e, -(a2gk[g] * held));
			const V response = g < BandLanes::kBandPassGroups ? t1 + held : madd (a1, e, -(a1gk * held));
			const V m = a2[g] * held;
			// 2 * t1 + held is (t1 + t1) + held exactly, fused or not.
			ic1[g] = madd (two, t1, held);
			ic2[g] = madd (e + e, a3[g], ic2[g]) + (m + m);
			sum = g == 0 ? w[g] * response : madd (w[g], response, sum);
		}
		return sum;
	}
};

template <int Factor, bool Stereo>
void runBandsAt (BandLanes& lanes, const double* x0, const double* x1, int count, double* const* y)
{
	BandBank bank (lanes);
	const V zero = splat (0.0);
	for (int s = 0; s < count; ++s)
	{
		const V x = {x0[s], x1[s], x0[s], x1[s]};
		for (int j = 0; j < Factor; ++j)
		{
			// Zero stuffing: only the first sub-sample carries the input.
			const V sum = bank.tick (j == 0 ? x : zero);
			// Lanes 0 and 2 are channel 0, lanes 1 and 3 channel 1.
			y[j][s] = sum[0] + sum[2];
			if (Stereo)
				y[Factor + j][s] = sum[1] + sum[3];
		}
	}
	bank.storeStates (lanes);
}

template <bool Stereo>
void runBandsOf (BandLanes& lanes, const double* x0, const double* x1, int count, int factor, double* const* y)
{
	switch (factor)
	{
		case 1: runBandsAt<1, Stereo> (lanes, x0, x1, count, y); break;
		case 2: runBandsAt<2, Stereo> (lanes, x0, x1, count, y); break;
		default: runBandsAt<4, Stereo> (lanes, x0, x1, count, y); break;
	}
}

} // namespace

void runBands (BandLanes& lanes, const double* x0, const double* x1, int channels, int count, int factor,
               double* const* y)
{
	if (channels > 1)
		runBandsOf<true> (lanes, x0, x1, count, factor, y);
	else
		runBandsOf<false> (lanes, x0, x0, count, factor, y);
}

namespace {

// Outputs s .. s + 4 * Groups - 1: each tap is loaded once and serves all of
// them, with one accumulator per four outputs. Every output adds its products
// in the same order whatever group it falls in, so the result does not depend
// on where a run starts or ends.
template <int Groups>
__attribute__ ((always_inline)) inline void decimateGroups (const PhaseTaps* taps, const double* const* history,
                                                             int phases, int s, V (&acc)[Groups])
{
	for (int g = 0; g < Groups; ++g)
		acc[g] = splat (0.0);
	for (int j = 0; j < phases; ++j)
	{
		const double* newest = history[j] + s - taps[j].first;
		const double* coefficients = taps[j].taps;
		for (int i = 0; i < taps[j].count; ++i)
		{
			const V c = splat (coefficients[i]);
			const double* p = newest - i;
			for (int g = 0; g < Groups; ++g)
				acc[g] = madd (c, load (p + 4 * g), acc[g]);
		}
	}
}

} // namespace

void decimate (const PhaseTaps* taps, const double* const* history, int phases, int count, double* out)
{
	int s = 0;
	for (; s + 16 <= count; s += 16)
	{
		V acc[4];
		decimateGroups<4> (taps, history, phases, s, acc);
		for (int g = 0; g < 4; ++g)
			store (out + s + 4 * g, acc[g]);
	}
	for (; s < count; s += 4)
	{
		V acc[1];
		decimateGroups<1> (taps, history, phases, s, acc);
		for (int l = 0; l < 4 && s + l < count; ++l)
			out[s + l] = acc[0][l];
	}
}
