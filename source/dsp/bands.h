// The six bands of the equaliser and the corner list of the top band: the one
// place where their types, frequencies and dampings are written down.
#pragma once

#include "dsp/bandfilter.h"

namespace mirvant {
namespace dsp {

enum Band
{
	kBandSub = 0,
	kBand40,
	kBand160,
	kBand650,
	kBand2k5,
	kBandYsel,
	kNumBands
};

struct FixedBand
{
	FilterType type;
	double piTimesFrequency; // pi times the set frequency in Hz
	double damping;          // k = 1 / Q
};

// Bands 0 to 4, in band order. The set frequencies differ from the titles on
// purpose: "40" sits at 39 Hz, "160" at 155 Hz, "650" at 625 Hz, and "2k5" is a
// heavily damped high-pass at 12.5 Hz whose -3 dB point lies near 1.25 kHz.
constexpr int kNumFixedBands = 5;
constexpr FixedBand kFixedBands[kNumFixedBands] = {
    {FilterType::kBandPass, 31.41592653589793, 1.0 / 0.465},   // Sub, 10 Hz
    {FilterType::kBandPass, 122.52211349000193, 1.0 / 0.465},  // 40, 39 Hz
    {FilterType::kBandPass, 486.94686130641793, 1.0 / 0.465},  // 160, 155 Hz
    {FilterType::kBandPass, 1963.4954084936207, 1.0 / 0.45},   // 650, 625 Hz
    {FilterType::kHighPass, 39.269908169872416, 1.0 / 0.01},   // 2k5, 12.5 Hz
};

// The top band: a high-pass whose corner comes from the "Ysel Freq" list.
constexpr double kYselDamping = 1.0 / 0.01;
constexpr int kNumYselFrequencies = 7;
constexpr double yselFrequencyTable[kNumYselFrequencies] = {0.0, 19.5, 39.0, 78.0, 110.0, 165.0, 350.0};

} // namespace dsp
} // namespace mirvant
