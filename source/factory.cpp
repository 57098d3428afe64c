// The module's exported factory: the vendor record and the records of the
// processor and controller classes, by which hosts find and create them.
#include "controller/tamsirelcontroller.h"
#include "processor/tamsirelprocessor.h"
#include "tamsirelids.h"

#include "vst3extra/pluginfactory.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

using mirvant::TamsirelController;
using mirvant::TamsirelProcessor;

BEGIN_FACTORY_DEF (mirvant::kVendorName, mirvant::kVendorUrl, mirvant::kVendorEmail)

	DEF_CLASS2 (INLINE_UID_FROM_FUID (mirvant::kProcessorUID), PClassInfo::kManyInstances,
	            kVstAudioEffectClass, mirvant::kPluginName, Vst::kDistributable, Vst::PlugType::kFx,
	            mirvant::kPluginVersion, mirvant::kSdkVersionString, TamsirelProcessor::createInstance)

	DEF_CLASS2 (INLINE_UID_FROM_FUID (mirvant::kControllerUID), PClassInfo::kManyInstances,
	            kVstComponentControllerClass, mirvant::kControllerName, 0, "", mirvant::kPluginVersion,
	            mirvant::kSdkVersionString, TamsirelController::createInstance)

END_FACTORY
