#include "dsp/gaintables.h"

#include <cmath>

namespace mirvant {
namespace dsp {
namespace {

struct GainRow
{
	double band;  // Sub, 40, 160, 650
	double twoK5; // 2k5: the band column minus 2.85 dB
	double ysel;
};

// Band weights in dB, one row per list entry.
constexpr GainRow kGainDecibels[kGainEntries] = {
    {-1.5, -4.35, -16.0}, {-1.4, -4.25, -15.8}, {-1.3, -4.15, -15.6}, {-1.2, -4.05, -15.0},
    {-0.8, -3.65, -14.5}, {-0.1, -2.95, -13.0}, {0.3, -2.55, -11.8},  {1.5, -1.35, -9.4},
    {3.0, 0.15, -5.9},    {5.0, 2.15, -3.1},    {6.0, 3.15, -1.5},    {7.2, 4.35, -0.3},
    {8.3, 5.45, 1.2},     {9.5, 6.65, 2.8},     {11.7, 8.85, 5.2},    {14.75, 11.9, 10.7},
    {15.65, 12.8, 11.7},  {16.8, 13.95, 13.1},  {18.05, 15.2, 14.6},  {19.4, 16.55, 16.3},
    {19.5, 16.65, 16.4},
};

double linear (double decibels) { return std::pow (10.0, decibels / 20.0); }

} // namespace

GainTables makeGainTables ()
{
	GainTables tables {};
	for (int i = 0; i < kGainEntries; ++i)
	{
		tables.bandGainTable[i] = linear (kGainDecibels[i].band);
		tables.twoK5GainTable[i] = linear (kGainDecibels[i].twoK5);
		tables.yselGainTable[i] = linear (kGainDecibels[i].ysel);
	}
	return tables;
}

double inputGain (double normalizedAtten)
{
	// 0.6 * ln 10 and 0.75 * ln 10: exp of these is 10^((12 v - 15) / 20).
	return std::exp (1.3815510557964277 * clampNormalized (normalizedAtten) - 1.7269388197455346);
}

} // namespace dsp
} // namespace mirvant
