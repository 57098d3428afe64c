/*
 * Reads a bypass word and nine doubles, little-endian, into a local copy before touching the
 * caller's record.
 */
#include "componentrecord.h"

#include "base/source/fstreamer.h"

namespace mirvant {

bool readComponentRecord (Steinberg::IBStream& stream, ComponentRecord& record)
{
	Steinberg::IBStreamer reader (&stream, kLittleEndian);
	ComponentRecord read;
	if (!reader.readInt32 (read.bypassWord))
		return false;
	for (double& value : read.values)
	{
		if (!reader.readDouble (value))
			return false;
	}
	// Reached only after every field was read, so a short stream leaves `record` unchanged.
	record = read;
	return true;
}

} // namespace mirvant
