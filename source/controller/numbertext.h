// Reads the decimal number a host typed for the plain (non-list) parameter,
// the same way on every platform.
#pragma once

#include "pluginterfaces/vst/vsttypes.h"

namespace mirvant {

// The number at the start of `text` (after blanks), as C's "%lf" reads it.
// False, and `value` untouched, when the text holds no number there or is
// not valid UTF-16 (a lone surrogate).
bool readNumberText (const Steinberg::Vst::TChar* text, double& value);

} // namespace mirvant
