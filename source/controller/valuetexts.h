// The texts the controller's list parameters show, and the editor's zoom
// steps. Each table exists here only; the parameters copy their entries.
#pragma once

#include "pluginterfaces/base/fstrdefs.h"
#include "pluginterfaces/vst/vsttypes.h"

namespace mirvant {

using Steinberg::Vst::TChar;

// Input attenuation in dB, 0.5 dB steps up to no attenuation.
constexpr int kInputAttenEntries = 21;
inline constexpr const TChar* kInputAttenStrings[kInputAttenEntries] = {
	STR16 ("-10.0"), STR16 ("-9.5"), STR16 ("-9.0"), STR16 ("-8.5"), STR16 ("-8.0"), STR16 ("-7.5"),
	STR16 ("-7.0"),  STR16 ("-6.5"), STR16 ("-6.0"), STR16 ("-5.5"), STR16 ("-5.0"), STR16 ("-4.5"),
	STR16 ("-4.0"),  STR16 ("-3.5"), STR16 ("-3.0"), STR16 ("-2.5"), STR16 ("-2.0"), STR16 ("-1.5"),
	STR16 ("-1.0"),  STR16 ("-0.5"), STR16 ("0.0"),
};

// Gain of the five fixed bands in dB; a boost carries its "+".
constexpr int kBandGainEntries = 21;
inline constexpr const TChar* kBandGainStrings[kBandGainEntries] = {
	STR16 ("-5.0"), STR16 ("-4.5"), STR16 ("-4.0"), STR16 ("-3.5"), STR16 ("-3.0"), STR16 ("-2.5"),
	STR16 ("-2.0"), STR16 ("-1.5"), STR16 ("-1.0"), STR16 ("-0.5"), STR16 ("0.0"),  STR16 ("+0.5"),
	STR16 ("+1.0"), STR16 ("+1.5"), STR16 ("+2.0"), STR16 ("+2.5"), STR16 ("+3.0"), STR16 ("+3.5"),
	STR16 ("+4.0"), STR16 ("+4.5"), STR16 ("+5.0"),
};

// Gain of the top band in dB: boost only, so no sign.
constexpr int kYselGainEntries = 21;
inline constexpr const TChar* kYselGainStrings[kYselGainEntries] = {
	STR16 ("0.0"), STR16 ("0.5"), STR16 ("1.0"), STR16 ("1.5"), STR16 ("2.0"), STR16 ("2.5"),
	STR16 ("3.0"), STR16 ("3.5"), STR16 ("4.0"), STR16 ("4.5"), STR16 ("5.0"), STR16 ("5.5"),
	STR16 ("6.0"), STR16 ("6.5"), STR16 ("7.0"), STR16 ("7.5"), STR16 ("8.0"), STR16 ("8.5"),
	STR16 ("9.0"), STR16 ("9.5"), STR16 ("10.0"),
};

// Corner of the top band; "off" silences it.
constexpr int kYselFreqEntries = 7;
inline constexpr const TChar* kYselFreqStrings[kYselFreqEntries] = {
	STR16 ("off"), STR16 ("2.5k"), STR16 ("5.0k"), STR16 ("10k"), STR16 ("15k"), STR16 ("20k"), STR16 ("40k"),
};

// One step of the editor's zoom menu: its text and the scale it selects.
struct ZoomFactor
{
	const TChar* title;
	double factor;
};

constexpr int kZoomSteps = 7;
inline constexpr ZoomFactor kZoomFactorTable[kZoomSteps] = {
	{STR16 ("50%"), 0.5},   {STR16 ("75%"), 0.75}, {STR16 ("100%"), 1.0}, {STR16 ("125%"), 1.25},
	{STR16 ("150%"), 1.5},  {STR16 ("175%"), 1.75}, {STR16 ("200%"), 2.0},
};

} // namespace mirvant
