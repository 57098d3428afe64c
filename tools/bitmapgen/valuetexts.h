// The value texts printed on the faceplate's knob scales. They must read as
// the controller shows the parameters, entry for entry; the controller keeps
// its own copy of these lists for the host, and the two must stay equal.
#pragma once

namespace mirvant::art {

inline constexpr const char* kBandGainTexts[21] = {
	"-5.0", "-4.5", "-4.0", "-3.5", "-3.0", "-2.5", "-2.0", "-1.5", "-1.0", "-0.5", "0.0",
	"+0.5", "+1.0", "+1.5", "+2.0", "+2.5", "+3.0", "+3.5", "+4.0", "+4.5", "+5.0"};

inline constexpr const char* kYselGainTexts[21] = {
	"0.0", "0.5", "1.0", "1.5", "2.0", "2.5", "3.0", "3.5", "4.0", "4.5", "5.0",
	"5.5", "6.0", "6.5", "7.0", "7.5", "8.0", "8.5", "9.0", "9.5", "10.0"};

inline constexpr const char* kYselFreqTexts[7] = {"off", "2.5k", "5.0k", "10k", "15k", "20k", "40k"};

inline constexpr const char* kInputAttenTexts[21] = {
	"-10.0", "-9.5", "-9.0", "-8.5", "-8.0", "-7.5", "-7.0", "-6.5", "-6.0", "-5.5", "-5.0",
	"-4.5",  "-4.0", "-3.5", "-3.0", "-2.5", "-2.0", "-1.5", "-1.0", "-0.5", "0.0"};

} // namespace mirvant::art
