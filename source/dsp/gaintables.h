// How normalized parameter values become list entries and linear gains.
#pragma once

#include "normalizedvalue.h"

namespace mirvant {
namespace dsp {

constexpr int kGainEntries = 21;

// The band weights of one list entry, as linear factors.
struct GainTables
{
	double bandGainTable[kGainEntries];  // Sub, 40, 160 and 650
	double twoK5GainTable[kGainEntries]; // 2k5
	double yselGainTable[kGainEntries];  // Ysel
};

// Converts the decibel table once; call outside the audio thread.
GainTables makeGainTables ();

// The entry of a list of `entries` that a normalized value selects: the
// integer part of value * entries, capped at the last entry. Values below 0
// and values that are not a number select the first entry, so no value
// reaches outside the list.
inline int listEntry (double value, int entries)
{
	if (!(value > 0.0))
		return 0;
	if (value >= 1.0)
		return entries - 1;
	const int entry = static_cast<int> (value * entries);
	return entry < entries - 1 ? entry : entries - 1;
}

// The input attenuator: 12 * v - 15 dB, continuous in v (-15 dB at 0, -3 dB at 1).
double inputGain (double normalizedAtten);

} // namespace dsp
} // namespace mirvant
