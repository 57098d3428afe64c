// One decimation filter of one channel: a linear-phase FIR low-pass evaluated
// once per host sample, at the instant of the first of its n sub-samples.
#pragma once

#include <cmath>
#include <cstring>

namespace mirvant {
namespace dsp {

template <int Factor, int Taps>
class Decimator
{
public:
	static_assert (Taps % 2 == 1, "linear phase with a whole-sample delay needs an odd tap count");
	static constexpr int kFactor = Factor;
	static constexpr int kTaps = Taps;
	// The filter's delay in host samples: half its length in sub-samples.
	static constexpr int kDelay = (Taps - 1) / 2 / Factor;

	Decimator () { clearHistory (); }

	// Takes the taps in time order (tap 0 weighs the newest input).
	void setTaps (const double* taps)
	{
		for (int k = 0; k < Taps; ++k)
			coefficients[k] = taps[Taps - 1 - k];
	}

	double tap (int k) const { return coefficients[Taps - 1 - k]; }

	// Enters the n sub-samples of one host sample (y[0] first) and returns the
	// filter's output aligned with y[0]; y[1] .. y[n-1] enter the sum from the
	// next step on.
	double step (const double* y)
	{
		if (writePos + Factor > kCapacity)
			slideWindowToFront ();
		for (int i = 0; i < Factor; ++i)
			history[writePos + i] = y[i];
		writePos += Factor;

		// Oldest to newest: the window ends at y[0] of this host sample.
		const double* window = history + writePos - Factor - (Taps - 1);
		double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
		int k = 0;
		for (; k + 4 <= Taps; k += 4)
		{
			s0 += coefficients[k] * window[k];
			s1 += coefficients[k + 1] * window[k + 1];
			s2 += coefficients[k + 2] * window[k + 2];
			s3 += coefficients[k + 3] * window[k + 3];
		}
		for (; k < Taps; ++k)
			s0 += coefficients[k] * window[k];
		return (s0 + s1) + (s2 + s3);
	}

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
		writePos = kHistoryNeeded;
	}

private:
	// The sub-samples a step can reach: the window plus the newer sub-samples
	// of the last host sample.
	static constexpr int kHistoryNeeded = Taps - 1 + Factor;
	// Room for many steps before the live part is moved back to the front, so
	// that the move costs little per sample.
	static constexpr int kCapacity = kHistoryNeeded + 128 * Factor;

	template <typename Test>
	bool everyLiveValue (Test test) const
	{
		const double* live = history + writePos - kHistoryNeeded;
		for (int i = 0; i < kHistoryNeeded; ++i)
			if (!test (live[i]))
				return false;
		return true;
	}

	void slideWindowToFront ()
	{
		std::memmove (history, history + writePos - kHistoryNeeded, sizeof (double) * kHistoryNeeded);
		writePos = kHistoryNeeded;
	}

	// The taps in reverse time order (the weight of the oldest sub-sample
	// first), so the sum runs forward through the history.
	double coefficients[Taps] {};
	double history[kCapacity];
	int writePos = kHistoryNeeded; // one past the newest sub-sample
};

} // namespace dsp
} // namespace mirvant
