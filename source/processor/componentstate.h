// The 76-byte record the host stores with a project: a 32-bit bypass word and
// the normalized values of parameters 1 to 9, little-endian, no header.
#pragma once

#include "tamsirelids.h"
#include "pluginterfaces/base/ibstream.h"

namespace mirvant {

struct ComponentState
{
	static constexpr int kNumValues = kNumParams - 1; // parameters 1 to 9
	static constexpr int kSize = 4 + kNumValues * 8;

	Steinberg::int32 bypassWord = 0;
	double values[kNumValues] {}; // values[i] belongs to parameter i + 1

	// Any non-zero word means bypassed, for every reader of the record.
	bool bypassed () const { return bypassWord != 0; }

	// Reads the ten fields; false, and *this unchanged, when any is short.
	bool read (Steinberg::IBStream* stream);
	// Writes the ten fields; a stream that takes fewer bytes is not noticed.
	void write (Steinberg::IBStream* stream) const;
};

} // namespace mirvant
