// The body of the equaliser's inner loops, written once over four-lane
// vectors of doubles (the compiler's vector extension) and compiled once per
// instruction set. The file that includes it defines, inside a namespace of
// its own, the vector type V with + - * and a constructor from four doubles,
// its unaligned load and store, lane (v, i), madd (a * b + c, fused where
// the instruction set has it) and kDecimationGroups, the number of vector
// accumulators the decimation loop keeps. No include guard: each kernel file
// includes it once. Only runBands and decimate have external linkage, under
// the including file's namespace; the body calls no inline function from
// elsewhere, so nothing compiled here for one instruction set can stand in
// for another's.

namespace {

inline V splat (double v) { return V {v, v, v, v}; }

// One sub-sample of the twelve band filters, all fed the same input lanes u,
// returning the weighted sum of their responses in each lane (the regrouped
// step that BandLanes describes).
struct BandBank
{
	V ic1[BandLanes::kGroups], ic2[BandLanes::kGroups];
	V twoA2[BandLanes::kGroups], minusTwoA2gk[BandLanes::kGroups], twoA3[BandLanes::kGroups];
	V outE[BandLanes::kGroups], outIc1[BandLanes::kGroups];

	explicit BandBank (const BandLanes& lanes)
	{
		for (int g = 0; g < BandLanes::kGroups; ++g)
		{
			const int l = g * BandLanes::kWidth;
			ic1[g] = load (lanes.ic1eq + l);
			ic2[g] = load (lanes.ic2eq + l);
			twoA2[g] = load (lanes.twoA2 + l);
			minusTwoA2gk[g] = load (lanes.minusTwoA2gk + l);
			twoA3[g] = load (lanes.twoA3 + l);
			outE[g] = load (lanes.outE + l);
			outIc1[g] = load (lanes.outIc1 + l);
		}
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
		V sum = splat (0.0);
		for (int g = 0; g < BandLanes::kGroups; ++g)
		{
			const V held1 = ic1[g];
			const V e = u - ic2[g];
			sum = madd (outE[g], e, madd (outIc1[g], held1, sum));
			ic1[g] = madd (twoA2[g], e, madd (minusTwoA2gk[g], held1, held1));
			ic2[g] = madd (twoA3[g], e, madd (twoA2[g], held1, ic2[g]));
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
			y[j][s] = lane (sum, 0) + lane (sum, 2);
			if (Stereo)
				y[Factor + j][s] = lane (sum, 1) + lane (sum, 3);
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
	// Enough accumulators to keep the multiply-adds of one tap independent of
	// each other for as long as one of them takes, and no more than the
	// registers hold.
	constexpr int groups = kDecimationGroups;
	for (; s + 4 * groups <= count; s += 4 * groups)
	{
		V acc[groups];
		decimateGroups<groups> (taps, history, phases, s, acc);
		for (int g = 0; g < groups; ++g)
			store (out + s + 4 * g, acc[g]);
	}
	for (; s < count; s += 4)
	{
		V acc[1];
		decimateGroups<1> (taps, history, phases, s, acc);
		for (int l = 0; l < 4 && s + l < count; ++l)
			out[s + l] = lane (acc[0], l);
	}
}
