// One decimation filter of one channel: a linear-phase FIR low-pass evaluated
// once per host sample, at the instant of the first of its n sub-samples.
//
// The sub-samples are kept by phase: phase j holds sub-sample j of every host
// sample, oldest first, in a linear buffer that is moved back to its front
// only once in many hundred host samples. Seen per phase the filter is n
// short filters over consecutive host samples (its polyphase form), so a run
// of outputs can be computed with plain vector loads, and the taps that the
// design puts at zero (every n-th one from the centre) are left out of the
// sums.
#pragma once

#include <cmath>
#include <cstring>

namespace mirvant {
namespace dsp {

// The taps of one phase, in the order the sums take them: taps[i] weighs the
// phase's sub-sample `first + i` host samples before the one being output.
struct PhaseTaps
{
	const double* taps;
	int first;
	int count;
};

template <int Factor, int Taps>
class Decimator
{
public:
	static_assert (Taps % 2 == 1, "linear phase with a whole-sample delay needs an odd tap count");
	static constexpr int kFactor = Factor;
	static constexpr int kTaps = Taps;
	// The filter's delay in host samples: half its length in sub-samples.
	static constexpr int kDelay = (Taps - 1) / 2 / Factor;
	// How many host samples back the oldest tap reaches.
	static constexpr int kReach = (Taps - 1 + Factor - 1) / Factor;
	// The most host samples one run may add (see reserve).
	static constexpr int kMaxRun = 256;
	// Taps smaller than this are zeros of the design that rounding left over;
	// leaving them out changes an output by far less than 1e-12.
	static constexpr double kZeroTap = 1e-15;

	Decimator () { clearHistory (); }

	// Takes the taps in time order: tap k weighs the sub-sample k places
	// before y[0] of the host sample being output.
	void setTaps (const double* taps)
	{
		for (int k = 0; k < Taps; ++k)
			timeTaps[k] = taps[k];
		for (int j = 0; j < Factor; ++j)
			splitPhase (j);
	}

	double tap (int k) const { return timeTaps[k]; }

	PhaseTaps phaseTaps (int phase) const { return {phaseCoefficients[phase], phaseFirst[phase], phaseCount[phase]}; }

	// Enters the n sub-samples of one host sample (y[0] first) and returns the
	// filter's output aligned with y[0]; y[1] .. y[n-1] enter the sum from the
	// next step on.
	double step (const double* y)
	{
		reserve (1);
		for (int j = 0; j < Factor; ++j)
			phaseInput (j)[0] = y[j];
		advance (1);
		double sum = 0.0;
		for (int j = 0; j < Factor; ++j)
		{
			const double* newest = phaseHistory (j) + writePos - 1 - phaseFirst[j];
			for (int i = 0; i < phaseCount[j]; ++i)
				sum += phaseCoefficients[j][i] * newest[-i];
		}
		return sum;
	}

	// Block use: reserve room for `count` (at most kMaxRun) host samples,
	// write each phase's new sub-samples through phaseInput, then advance.
	// The output of the k-th new host sample is the sum over every phase of
	// taps[i] * phaseInput (j)[k - first - i].
	void reserve (int count)
	{
		if (writePos + count > kCapacity)
			slideToFront ();
	}
	double* phaseInput (int phase) { return phaseHistory (phase) + writePos; }
	void advance (int count) { writePos += count; }

	// True when every sub-sample the filter can still read is finite.
	bool historyIsFinite () const
	{
		return everyLiveValue ([] (double v) { return std::isfinite (v); });
	}

	// True when every sub-sample the filter can still read is exactly 0: fed
	// zeros, it can only return zeros.
	bool historyIsSilent () const
	{
		return everyLiveValue ([] (double v) { return v == 0.0; });
	}

	void clearHistory ()
	{
		for (double& v : history)
			v = 0.0;
		writePos = kReach;
	}

private:
	// Behind the room for one run the buffer has slack, so that vector code
	// may read a few sub-samples past the newest (and ignore what it reads).
	static constexpr int kSlack = 16;
	// Room for many runs before the live part is moved back to the front, so
	// that the move costs little per sample.
	static constexpr int kCapacity = kReach + 4 * kMaxRun;
	static constexpr int kStride = kCapacity + kSlack;

	double* phaseHistory (int phase) { return history + phase * kStride; }
	const double* phaseHistory (int phase) const { return history + phase * kStride; }

	// Phase 0 holds y[0], taken at the output's own instant: host sample m
	// back meets tap n * m. Phase j > 0 is younger than y[0] of its host
	// sample: m samples back it meets tap n * m - j, and the current host
	// sample's y[j] is not yet in the sum.
	void splitPhase (int j)
	{
		double all[kReach + 1] {};
		for (int m = 0; m <= kReach; ++m)
		{
			const int k = Factor * m - j;
			all[m] = k >= 0 && k < Taps ? timeTaps[k] : 0.0;
		}
		int first = 0, last = kReach;
		while (first <= last && std::fabs (all[first]) < kZeroTap)
			++first;
		while (last >= first && std::fabs (all[last]) < kZeroTap)
			--last;
		phaseFirst[j] = first;
		phaseCount[j] = last - first + 1;
		for (int i = 0; i < phaseCount[j]; ++i)
			phaseCoefficients[j][i] = all[first + i];
	}

	template <typename Test>
	bool everyLiveValue (Test test) const
	{
		for (int j = 0; j < Factor; ++j)
		{
			const double* live = phaseHistory (j) + writePos - kReach;
			for (int i = 0; i < kReach; ++i)
				if (!test (live[i]))
					return false;
		}
		return true;
	}

	void slideToFront ()
	{
		for (int j = 0; j < Factor; ++j)
			std::memmove (phaseHistory (j), phaseHistory (j) + writePos - kReach, sizeof (double) * kReach);
		writePos = kReach;
	}

	double timeTaps[Taps] {};
	double phaseCoefficients[Factor][kReach + 1] {};
	int phaseFirst[Factor] {};
	int phaseCount[Factor] {};
	double history[Factor * kStride];
	int writePos = kReach; // one past the newest host sample
};

} // namespace dsp
} // namespace mirvant
