// Identifiers shared by the processor, the controller, the factory and the
// editor description: parameter IDs, class IDs, names and version strings.
#pragma once

#include "pluginterfaces/base/funknown.h"
#include "pluginterfaces/vst/vsttypes.h"

namespace mirvant {

enum ParamId : Steinberg::Vst::ParamID
{
	kParamBypass = 0,
	kParamZoom = 1,
	kParamInputAtten = 2,
	kParamYselFreq = 3,
	kParamYsel = 4,
	kParam2k5 = 5,
	kParam650 = 6,
	kParam160 = 7,
	kParam40 = 8,
	kParamSub = 9,
};
constexpr int kNumParams = 10;

static const Steinberg::FUID kProcessorUID (0x120C7E32, 0x45DD5916, 0xACD2E8E6, 0xAD51E8FD);
static const Steinberg::FUID kControllerUID (0x8C7DCFBF, 0x6D8356F0, 0x8CBC5CB2, 0x55C3D7E0);

constexpr const char* kVendorName = "mirvant";
constexpr const char* kVendorUrl = "https://mirvant.example.org";
constexpr const char* kVendorEmail = "mailto:support@mirvant.example.org";
constexpr const char* kPluginName = "Tamsirel";
constexpr const char* kControllerName = "TamsirelController";
constexpr const char* kPluginVersion = "1.0.1.1";
// The SDK version the class records announce (the headers we build with are
// an older copy of the same interfaces; the records keep the released text).
constexpr const char* kSdkVersionString = "VST 3.7.9";

} // namespace mirvant
