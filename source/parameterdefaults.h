// The normalized value each parameter starts from: what a fresh processor
// holds and what the controller publishes as the parameter's default.
#pragma once

#include "tamsirelids.h"

namespace mirvant {

// In ID order: Bypass off, Zoom at its first step (50%), the input attenuator
// at its last entry (0.0 dB), Ysel off and at 0.0, the five fixed bands at
// their middle entry (0.0 dB).
constexpr double kParameterDefaults[kNumParams] = {
    0.0, // kParamBypass
    0.0, // kParamZoom
    1.0, // kParamInputAtten
    0.0, // kParamYselFreq
    0.0, // kParamYsel
    0.5, // kParam2k5
    0.5, // kParam650
    0.5, // kParam160
    0.5, // kParam40
    0.5, // kParamSub
};

} // namespace mirvant
