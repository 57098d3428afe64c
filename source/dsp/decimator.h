// One decimation filter of one channel: a linear-phase FIR low-pass evaluated
// once per host sample, at the instant of the first of its n sub-samples.
//
// The sub-samples are kept by phase: phase j holds sub-sample j of every host
// sample, oldest first, in a linear buffer that is moved back to its front
// only once in many hundred host samples. Seen per phase the filter is n
// short filters over consecutive host samples (its polyphase form), so a run
// of outputs can be computed with plain vector loads. The taps that the
// design puts at zero (every n-th one from the centre) are left out, and
// since the taps are symmetric, each pair of equal taps multiplies the sum of
// its two sub-samples once.
#pragma once

#include <cmath>
#include <cstring>

namespace mirvant {
namespace dsp {

// A run of taps as the sums take them. For output s of a run of outputs that
// starts at the newest host sample entered, tap i weighs
//   newer[s - i] + older[s + i]      (older null: newer[s - i] alone).
struct TapRun
{
	const double* taps;
	int count;
	const double* newer;
	const double* older;
};

template <int Factor, int Taps>
class Decimator
{
public:
	static_assert (Taps % 2 == 1, "linear phase with a whole-sample delay needs an odd tap count");
	static_assert ((Taps - 1) % Factor == 0, "the centre tap must fall on the first sub-sample of a host sample");
	static constexpr int kFactor = Factor;
	static constexpr int kTaps = Taps;
	// The filter's delay in host samples: half its length in sub-samples.
	static constexpr int kDelay = (Taps - 1) / 2 / Factor;
	// How many host samples back the oldest tap reaches.
	static constexpr int kReach = (Taps - 1) / Factor;
	// The most host samples one run may add (see reserve), and the most tap
	// runs the sum has (a phase that is its own mirror may add a middle tap).
	static constexpr int kMaxRun = 256;
	static constexpr int kMaxTapRuns = 2 * Factor;
	// Taps smaller than this are zeros of the design that rounding left over;
	// leaving them out changes an output by far less than 1e-12.
	static constexpr double kZeroTap = 1e-15;

	Decimator () { clearHistory (); }

	// Takes the taps in time order: tap k weighs the sub-sample k places
	// before y[0] of the host sample being output. Symmetric taps (the
	// linear-phase design) are summed in mirror pairs, any others one by one.
	void setTaps (const double* taps)
	{
		bool symmetric = true;
		for (int k = 0; k < Taps; ++k)
		{
			timeTaps[k] = taps[k];
			symmetric = symmetric && taps[k] == taps[Taps - 1 - k];
		}
		pairUp (symmetric);
	}

	double tap (int k) const { return timeTaps[k]; }

	// Enters the n sub-samples of one host sample (y[0] first) and returns the
	// filter's output aligned with y[0]; y[1] .. y[n-1] enter the sum from the
	// next step on.
	double step (const double* y)
	{
		reserve (1);
		for (int j = 0; j < Factor; ++j)
			phaseInput (j)[0] = y[j];
		TapRun runs[kMaxTapRuns];
		const int count = tapRuns (runs);
		advance (1);
		double sum = 0.0;
		for (int r = 0; r < count; ++r)
			for (int i = 0; i < runs[r].count; ++i)
				sum += runs[r].taps[i] * (runs[r].newer[-i] + (runs[r].older ? runs[r].older[i] : 0.0));
		return sum;
	}

	// Block use: reserve room for `count` (at most kMaxRun) host samples,
	// write each phase's new sub-samples through phaseInput, take the tap
	// runs for outputs from the first new host sample on, then advance.
	void reserve (int count)
	{
		if (writePos + count > kCapacity)
			slideToFront ();
	}
	double* phaseInput (int phase) { return phaseHistory (phase) + writePos; }
	int tapRuns (TapRun (&runs)[kMaxTapRuns]) const
	{
		for (int r = 0; r < runCount; ++r)
		{
			const Run& run = pairs[r];
			runs[r].taps = run.taps;
			runs[r].count = run.count;
			runs[r].newer = phaseHistory (run.phase) + writePos - run.first;
			runs[r].older = run.partner < 0 ? nullptr : phaseHistory (run.partner) + writePos - run.partnerFirst;
		}
		return runCount;
	}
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

	// Taps of one phase, host samples first .. first + count - 1 back, each
	// paired (when partner >= 0) with its mirror tap, partnerFirst + i host
	// samples back in the partner phase.
	struct Run
	{
		int phase, first, count;
		int partner, partnerFirst;
		double taps[kReach + 1];
	};

	double* phaseHistory (int phase) { return history + phase * kStride; }
	const double* phaseHistory (int phase) const { return history + phase * kStride; }

	// Phase 0 holds y[0], taken at the output's own instant: host sample m
	// back meets tap n * m. Phase j > 0 is younger than y[0] of its host
	// sample: m samples back it meets tap n * m - j, and the current host
	// sample's y[j] is not yet in the sum.
	static int tapIndex (int phase, int m) { return Factor * m - phase; }

	// Tap k's mirror is tap Taps - 1 - k: phase (n - j) mod n, host sample
	// mirrorSum - m back, where mirrorSum = (Taps - 1 + j + j') / n.
	void pairUp (bool symmetric)
	{
		runCount = 0;
		for (int j = 0; j < Factor; ++j)
		{
			const int partner = symmetric ? (Factor - j) % Factor : -1;
			if (symmetric && partner < j)
				continue; // taken with its partner
			const int mirrorSum = (Taps - 1 + j + partner) / Factor;
			// The phase's taps, trimmed of the design's zeros at both ends.
			int first = 0, last = kReach;
			while (first <= last && !nonZero (j, first))
				++first;
			while (last >= first && !nonZero (j, last))
				--last;
			if (first > last)
				continue;
			Run& run = pairs[runCount++];
			run.phase = j;
			run.first = first;
			run.partner = partner;
			if (partner != j)
				run.count = last - first + 1; // paired with another phase, or alone
			else
			{
				// Within one phase: the nearer half pairs with the farther one;
				// a tap that is its own mirror stands alone, in a run of its own.
				run.count = 0;
				while (first + run.count < mirrorSum - (first + run.count))
					++run.count;
				const int middle = first + run.count;
				if (middle == mirrorSum - middle && middle <= last)
				{
					Run& single = pairs[runCount++];
					single = {j, middle, 1, -1, 0, {}};
					single.taps[0] = timeTaps[tapIndex (j, middle)];
				}
			}
			run.partnerFirst = mirrorSum - first;
			for (int i = 0; i < run.count; ++i)
				run.taps[i] = timeTaps[tapIndex (j, first + i)];
		}
		// A run whose taps all vanished leaves nothing to sum.
		int kept = 0;
		for (int r = 0; r < runCount; ++r)
			if (pairs[r].count > 0)
				pairs[kept++] = pairs[r];
		runCount = kept;
	}

	bool nonZero (int phase, int m) const
	{
		const int k = tapIndex (phase, m);
		return k >= 0 && k < Taps && std::fabs (timeTaps[k]) >= kZeroTap;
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
	Run pairs[kMaxTapRuns] {};
	int runCount = 0;
	double history[Factor * kStride];
	int writePos = kReach; // one past the newest host sample
};

} // namespace dsp
} // namespace mirvant
