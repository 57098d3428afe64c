// The body of the equaliser's inner loops, written once over four-lane
// vectors of doubles (the compiler's vector extension) and compiled once per
// instruction set. The file that includes it defines, inside a namespace of
// its own, the vector type V with + and * and a constructor from four doubles,
// its unaligned load and store, lane (v, i), madd (a * b + c, fused where
// the instruction set has it), kDecimationGroups, the number of vector
// accumulators the decimation loop keeps, and kWindowedDecimation, whether it
// passes loaded sub-samples on from tap to tap. No include guard: each kernel file
// includes it once. Only runBands and decimate have external linkage, under
// the including file's namespace; the body calls no inline function from
// elsewhere, so nothing compiled here for one instruction set can stand in
// for another's.

namespace {

inline V splat (double v) { return V {v, v, v, v}; }

// One host sample at a time: the n sub-sample sums from the states at its
// start and its input, then the states' step over the whole host sample (the
// map BandLanes describes). The coefficients stay in memory and are read as
// operands; the states and sums stay in registers.
template <int Factor, bool Stereo>
void runBandsAt (BandLanes& lanes, const double* x0, const double* x1, int count, double* const* y)
{
	constexpr int groups = BandLanes::kGroups;
	V ic1[groups], ic2[groups];
	for (int g = 0; g < groups; ++g)
	{
		ic1[g] = load (lanes.ic1eq + g * BandLanes::kWidth);
		ic2[g] = load (lanes.ic2eq + g * BandLanes::kWidth);
	}
	V outX[Factor];
	for (int j = 0; j < Factor; ++j)
		outX[j] = load (lanes.outX[j]);

	for (int s = 0; s < count; ++s)
	{
		const V x = {x0[s], x1[s], x0[s], x1[s]};
		V sum[Factor];
		for (int j = 0; j < Factor; ++j)
			sum[j] = outX[j] * x;
		for (int g = 0; g < groups; ++g)
		{
			const int l = g * BandLanes::kWidth;
			for (int j = 0; j < Factor; ++j)
				sum[j] = madd (load (lanes.outIc1[j] + l), ic1[g], madd (load (lanes.outIc2[j] + l), ic2[g], sum[j]));
			const V held1 = ic1[g];
			// Each state gets its increments added to it, never multiplied by a
			// factor close to 1 that would round their low bits away.
			ic1[g] = madd (load (lanes.d11 + l), held1,
			               madd (load (lanes.d12 + l), ic2[g], madd (load (lanes.b1 + l), x, held1)));
			ic2[g] = madd (load (lanes.d21 + l), held1,
			               madd (load (lanes.d22 + l), ic2[g], madd (load (lanes.b2 + l), x, ic2[g])));
		}
		// Lanes 0 and 2 are channel 0, lanes 1 and 3 channel 1.
		for (int j = 0; j < Factor; ++j)
		{
			y[j][s] = lane (sum[j], 0) + lane (sum[j], 2);
			if (Stereo)
				y[Factor + j][s] = lane (sum[j], 1) + lane (sum[j], 3);
		}
	}

	for (int g = 0; g < groups; ++g)
	{
		store (lanes.ic1eq + g * BandLanes::kWidth, ic1[g]);
		store (lanes.ic2eq + g * BandLanes::kWidth, ic2[g]);
	}
}

template <bool Stereo>
void runBandsOf (BandLanes& lanes, const double* x0, const double* x1, int count, double* const* y)
{
	switch (lanes.factor)
	{
		case 1: runBandsAt<1, Stereo> (lanes, x0, x1, count, y); break;
		case 2: runBandsAt<2, Stereo> (lanes, x0, x1, count, y); break;
		default: runBandsAt<4, Stereo> (lanes, x0, x1, count, y); break;
	}
}

} // namespace

void runBands (BandLanes& lanes, const double* x0, const double* x1, int channels, int count, double* const* y)
{
	if (channels > 1)
		runBandsOf<true> (lanes, x0, x1, count, y);
	else
		runBandsOf<false> (lanes, x0, x0, count, y);
}

namespace {

// Outputs s .. s + 4 * Groups - 1: each tap is loaded once and serves all of
// them, with one accumulator per four outputs. Every output adds its products
// in the same order whatever group it falls in, so the result does not depend
// on where a run starts or ends.
template <int Groups>
__attribute__ ((always_inline)) inline void decimateGroups (const TapRun* runs, int runCount, int s, V (&acc)[Groups])
{
	for (int g = 0; g < Groups; ++g)
		acc[g] = splat (0.0);
	for (int r = 0; r < runCount; ++r)
	{
		const TapRun& run = runs[r];
		const double* newer = run.newer + s;
		if (run.older)
		{
			const double* older = run.older + s;
			for (int i = 0; i < run.count; ++i)
			{
				const V c = splat (run.taps[i]);
				for (int g = 0; g < Groups; ++g)
					acc[g] = madd (c, load (newer - i + 4 * g) + load (older + i + 4 * g), acc[g]);
			}
		}
		else
			for (int i = 0; i < run.count; ++i)
			{
				const V c = splat (run.taps[i]);
				for (int g = 0; g < Groups; ++g)
					acc[g] = madd (c, load (newer - i + 4 * g), acc[g]);
			}
	}
}

// The same sums with fewer loads, for instruction sets with registers to
// spare. Taking a run's taps four apart (i, i + 4, i + 8, ...), the
// sub-samples that group g needs for tap i + 4 are those group g - 1 (newer
// side) or g + 1 (older side) needed for tap i, so each tap loads one vector
// per side and passes the others on. Taps alternate between two accumulators
// per group, so that consecutive multiply-adds do not wait for each other.
template <int Groups>
__attribute__ ((always_inline)) inline void decimateWindowed (const TapRun* runs, int runCount, int s, V (&acc)[Groups])
{
	V even[Groups], odd[Groups];
	for (int g = 0; g < Groups; ++g)
		even[g] = odd[g] = splat (0.0);
	for (int r = 0; r < runCount; ++r)
	{
		const TapRun& run = runs[r];
		const double* newer = run.newer + s;
		const double* older = run.older ? run.older + s : nullptr;
		for (int first = 0; first < 4 && first < run.count; ++first)
		{
			V n[Groups], o[Groups];
			for (int g = 0; g < Groups; ++g)
			{
				n[g] = load (newer - first + 4 * g);
				o[g] = older ? load (older + first + 4 * g) : splat (0.0);
			}
			// Moves both windows on to tap i.
			auto moveTo = [&] (int i) {
				for (int g = Groups - 1; g > 0; --g)
					n[g] = n[g - 1];
				n[0] = load (newer - i);
				if (older)
				{
					for (int g = 0; g < Groups - 1; ++g)
						o[g] = o[g + 1];
					o[Groups - 1] = load (older + i + 4 * (Groups - 1));
				}
			};
			for (int i = first; i < run.count; i += 8)
			{
				V c = splat (run.taps[i]);
				for (int g = 0; g < Groups; ++g)
					even[g] = madd (c, n[g] + o[g], even[g]);
				if (i + 4 >= run.count)
					break;
				moveTo (i + 4);
				c = splat (run.taps[i + 4]);
				for (int g = 0; g < Groups; ++g)
					odd[g] = madd (c, n[g] + o[g], odd[g]);
				if (i + 8 >= run.count)
					break;
				moveTo (i + 8);
			}
		}
	}
	for (int g = 0; g < Groups; ++g)
		acc[g] = even[g] + odd[g];
}

} // namespace

void decimate (const TapRun* runs, int runCount, int count, double* out)
{
	int s = 0;
	// Enough accumulators to keep the multiply-adds of one tap independent of
	// each other for as long as one of them takes, and no more than the
	// registers hold.
	constexpr int groups = kDecimationGroups;
	for (; s + 4 * groups <= count; s += 4 * groups)
	{
		V acc[groups];
		if (kWindowedDecimation)
			decimateWindowed<groups> (runs, runCount, s, acc);
		else
			decimateGroups<groups> (runs, runCount, s, acc);
		for (int g = 0; g < groups; ++g)
			store (out + s + 4 * g, acc[g]);
	}
	for (; s < count; s += 4)
	{
		V acc[1];
		if (kWindowedDecimation)
			decimateWindowed<1> (runs, runCount, s, acc);
		else
			decimateGroups<1> (runs, runCount, s, acc);
		for (int l = 0; l < 4 && s + l < count; ++l)
			out[s + l] = lane (acc[0], l);
	}
}
