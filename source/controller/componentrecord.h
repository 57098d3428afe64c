// The processor's saved record as the controller reads it: a bypass word and
// the nine normalized values of parameters 1 to 9, little-endian, 76 bytes.
#pragma once

#include "pluginterfaces/base/ibstream.h"

#include <array>
#include <cstdint>

namespace mirvant {

struct ComponentRecord
{
	int32_t bypassWord = 0;
	// Zoom, InputAtten, Ysel Freq, Ysel, 2k5, 650, 160, 40, Sub (IDs 1 to 9).
	std::array<double, 9> values {};
};

// Reads one whole record from the stream's position. False when the stream
// ends before the last field; `record` is then left untouched.
bool readComponentRecord (Steinberg::IBStream& stream, ComponentRecord& record);

} // namespace mirvant
