// The twelve band filters of both channels, laid out for the vector kernels:
// three groups of four lanes, each holding two bands of both channels, so one
// vector step advances four filters. Each lane computes only the response its
// band uses, with its weight folded in.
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

	// Lane of one band of one channel: the two channels of a band sit side by
	// side, so lanes 0 and 2 of a group belong to channel 0, 1 and 3 to 1.
	static constexpr int laneOf (int band, int channel) { return (band / 2) * kWidth + (band % 2) * 2 + channel; }

	// The step of BandFilter::tick, regrouped so that each state depends on
	// the previous ones through two multiply-adds only:
	//   e = x - ic2eq
	//   ic1eq' = 2 a2 e + (ic1eq - 2 a2gk ic1eq)            (= 2 t1 + ic1eq)
	//   ic2eq' = 2 a3 e + (ic2eq + 2 a2 ic1eq)              (= 2 t2 + ic2eq)
	// and the weighted response the band uses, weight * (m0 hp + m1 bp), as
	//   outE e + outIc1 ic1eq
	// with hp = a1 e - a1gk ic1eq and bp = t1 + ic1eq = a2 e + (1 - a2gk) ic1eq.
	// No band uses the low-pass response (m2 is 0 for all).
	alignas (32) double ic1eq[kLanes];
	alignas (32) double ic2eq[kLanes];
	alignas (32) double twoA2[kLanes];
	alignas (32) double minusTwoA2gk[kLanes];
	alignas (32) double twoA3[kLanes];
	alignas (32) double outE[kLanes];
	alignas (32) double outIc1[kLanes];

	// Takes the filters and weights of a block. With one channel the lanes of
	// channel 1 repeat channel 0, so they compute the same and are ignored.
	void load (const BandFilter (&filters)[kNumBands][2], const double (&weights)[kNumBands], int channels)
	{
		for (int b = 0; b < kNumBands; ++b)
			for (int c = 0; c < 2; ++c)
			{
				const BandFilter& f = filters[b][channels > 1 ? c : 0];
				const int l = laneOf (b, c);
				ic1eq[l] = f.ic1eq;
				ic2eq[l] = f.ic2eq;
				twoA2[l] = 2.0 * f.a2;
				minusTwoA2gk[l] = -2.0 * f.a2gk;
				twoA3[l] = 2.0 * f.a3;
				outE[l] = weights[b] * (f.m0 * f.a1 + f.m1 * f.a2);
				outIc1[l] = weights[b] * (f.m1 * (1.0 - f.a2gk) - f.m0 * f.a1gk);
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
};

} // namespace dsp
} // namespace mirvant
