// The twelve band filters of both channels, laid out for the vector kernels:
// three groups of four lanes, each holding two bands of both channels, so one
// vector operation advances four filters.
//
// Zero stuffing feeds the filters one input sample followed by n - 1 zeros,
// so a whole host sample is one linear map of the two states and the input.
// For one band, with s = (ic1eq, ic2eq), its step (BandFilter::tick) reads
//   e = x - ic2eq,  s' = s + D s + B x,  weighted response = C s + E x
// with D = [[-2 a2gk, -2 a2], [2 a2, -2 a3]] and B = (2 a2, 2 a3); since
//   hp = a1 e - a1gk ic1eq,  bp = a2 e + (1 - a2gk) ic1eq,  lp = a3 e + a2 ic1eq + ic2eq,
// the response weight * (m0 hp + m1 bp + m2 lp) has E = weight (m0 a1 + m1 a2
// + m2 a3) and C = weight (m1 (1 - a2gk) + m2 a2 - m0 a1gk, m2) - (0, E).
// Over one host sample
//   s_next = s + (A^n - I) s + A^(n-1) B x       with A = I + D,
//   y[0] = C s + E x,   y[j] = C A^j s + C A^(j-1) B x   for j > 0,
// so the state runs through one short chain per host sample instead of n, and
// the n sub-samples are computed side by side. A^n - I is built up from D
// without forming A itself, which keeps the small increments of filters whose
// poles lie close to 1 as exact as the step keeps them.
#pragma once

#include "dsp/bandfilter.h"
#include "dsp/bands.h"

namespace mirvant {
namespace dsp {

struct BandLanes
{
	static constexpr int kWidth = 4;  // lanes per group
	static constexpr int kGroups = 3; // Sub and 40, 160 and 650, 2k5 and Ysel
	static constexpr int kLanes = kWidth * kGroups;
	static constexpr int kMaxFactor = 4;

	// Lane of one band of one channel: the two channels of a band sit side by
	// side, so lanes 0 and 2 of a group belong to channel 0, 1 and 3 to 1.
	static constexpr int laneOf (int band, int channel) { return (band / 2) * kWidth + (band % 2) * 2 + channel; }

	int factor = 1;
	double ic1eq[kLanes];
	double ic2eq[kLanes];
	// One host sample's state update: s += [[d11, d12], [d21, d22]] s + (b1, b2) x.
	double d11[kLanes], d12[kLanes], d21[kLanes], d22[kLanes], b1[kLanes], b2[kLanes];
	// Sub-sample j's weighted response from the states at the host sample's start.
	double outIc1[kMaxFactor][kLanes], outIc2[kMaxFactor][kLanes];
	// Sub-sample j's weight of the input, summed over the groups: lane l holds
	// the sum for lane l of every group, so a channel's two lanes together
	// hold its six bands.
	double outX[kMaxFactor][kWidth];

	// Takes the filters and weights of a block at oversampling factor n. With
	// one channel the lanes of channel 1 repeat channel 0, so they compute the
	// same and are ignored.
	void load (const BandFilter (&filters)[kNumBands][2], const double (&weights)[kNumBands], int channels, int n)
	{
		factor = n;
		for (int j = 0; j < kMaxFactor; ++j)
			for (int l = 0; l < kWidth; ++l)
				outX[j][l] = 0.0;
		for (int b = 0; b < kNumBands; ++b)
			for (int c = 0; c < 2; ++c)
			{
				const BandFilter& f = filters[b][channels > 1 ? c : 0];
				const int l = laneOf (b, c);
				ic1eq[l] = f.ic1eq;
				ic2eq[l] = f.ic2eq;
				mapOneHostSample (f, weights[b], l);
			}
	}

	// Hands the states back to the filters of the channels processed.
	void store (BandFilter (&filters)[kNumBands][2], int channels) const
	{
		for (int b = 0; b < kNumBands; ++b)
			for (int c = 0; c < channels && c < 2; ++c)
			{
				filters[b][c].ic1eq = ic1eq[laneOf (b, c)];
				filters[b][c].ic2eq = ic2eq[laneOf (b, c)];
			}
	}

private:
	struct Matrix
	{
		double m11, m12, m21, m22;
	};

	static Matrix times (const Matrix& a, const Matrix& b)
	{
		return {a.m11 * b.m11 + a.m12 * b.m21, a.m11 * b.m12 + a.m12 * b.m22, a.m21 * b.m11 + a.m22 * b.m21,
		        a.m21 * b.m12 + a.m22 * b.m22};
	}

	static Matrix plus (const Matrix& a, const Matrix& b)
	{
		return {a.m11 + b.m11, a.m12 + b.m12, a.m21 + b.m21, a.m22 + b.m22};
	}

	void mapOneHostSample (const BandFilter& f, double weight, int l)
	{
		const Matrix d {-2.0 * f.a2gk, -2.0 * f.a2, 2.0 * f.a2, -2.0 * f.a3};
		const double bx1 = 2.0 * f.a2, bx2 = 2.0 * f.a3;
		const double outE = weight * (f.m0 * f.a1 + f.m1 * f.a2 + f.m2 * f.a3);
		const double c1 = weight * (f.m1 * (1.0 - f.a2gk) + f.m2 * f.a2 - f.m0 * f.a1gk);
		const double c2 = weight * f.m2 - outE;

		// powers[j] = A^j - I, from A^j = (I + D)(I + powers[j-1]).
		Matrix powers[kMaxFactor + 1];
		powers[0] = {0.0, 0.0, 0.0, 0.0};
		for (int j = 1; j <= factor; ++j)
			powers[j] = plus (plus (d, powers[j - 1]), times (d, powers[j - 1]));

		const Matrix& e = powers[factor];
		d11[l] = e.m11;
		d12[l] = e.m12;
		d21[l] = e.m21;
		d22[l] = e.m22;
		const Matrix& before = powers[factor - 1]; // A^(n-1) B = B + (A^(n-1) - I) B
		b1[l] = bx1 + (before.m11 * bx1 + before.m12 * bx2);
		b2[l] = bx2 + (before.m21 * bx1 + before.m22 * bx2);

		for (int j = 0; j < factor; ++j)
		{
			// C A^j = C + C (A^j - I)
			const Matrix& p = powers[j];
			outIc1[j][l] = c1 + (c1 * p.m11 + c2 * p.m21);
			outIc2[j][l] = c2 + (c1 * p.m12 + c2 * p.m22);
			double input = outE;
			if (j > 0)
			{
				// C A^(j-1) B
				const Matrix& q = powers[j - 1];
				const double ab1 = bx1 + (q.m11 * bx1 + q.m12 * bx2);
				const double ab2 = bx2 + (q.m21 * bx1 + q.m22 * bx2);
				input = c1 * ab1 + c2 * ab2;
			}
			outX[j][l % kWidth] += input;
		}
	}
};

} // namespace dsp
} // namespace mirvant
