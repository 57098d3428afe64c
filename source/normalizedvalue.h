// Normalized parameter values as every reader takes them. Plain C++: the
// signal processing uses it as well as the VST 3 side.
#pragma once

namespace mirvant {

// A normalized value brought into 0..1, not-a-number becoming 0, so that no
// value from a host or a saved record indexes outside a list.
inline double clampNormalized (double value)
{
	if (!(value > 0.0))
		return 0.0;
	return value < 1.0 ? value : 1.0;
}

} // namespace mirvant
