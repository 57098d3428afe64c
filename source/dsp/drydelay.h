// The latency-matched dry path of one channel: a first-in, first-out line of
// raw input samples whose length follows the reported latency. Its storage is
// fixed, so the audio thread never allocates for it.
#pragma once

namespace mirvant {
namespace dsp {

class DryDelayLine
{
public:
	static constexpr int kCapacity = 32; // power of two, above the longest latency (24)

	int length () const { return count; }

	// Drops the oldest values, or appends zeros behind the newest, until the
	// line holds `target` values.
	void bringToLength (int target)
	{
		if (target < 0)
			target = 0;
		if (target > kCapacity)
			target = kCapacity;
		while (count > target)
		{
			head = (head + 1) & kMask;
			--count;
		}
		while (count < target)
		{
			values[(head + count) & kMask] = 0.0;
			++count;
		}
	}

	// Returns the oldest value and appends x; an empty line passes x through.
	double exchange (double x)
	{
		if (count == 0)
			return x;
		const double oldest = values[head];
		values[(head + count) & kMask] = x;
		head = (head + 1) & kMask;
		return oldest;
	}

	// True when every value still to come out of the line is exactly 0.
	bool holdsOnlyZeros () const
	{
		for (int i = 0; i < count; ++i)
			if (values[(head + i) & kMask] != 0.0)
				return false;
		return true;
	}

private:
	static constexpr int kMask = kCapacity - 1;
	double values[kCapacity] {};
	int head = 0;
	int count = 0;
};

} // namespace dsp
} // namespace mirvant
