/*
 * Streams the bypass word, then the nine values, in little-endian order; read fills a scratch
 * record and assigns it only once every field has arrived.
 */
#include "processor/componentstate.h"

#include "base/source/fstreamer.h"

namespace mirvant {

using namespace Steinberg;

bool ComponentState::read (IBStream* stream)
{
	if (!stream)
		return false;
	IBStreamer streamer (stream, kLittleEndian);
	ComponentState fresh;
	if (!streamer.readInt32 (fresh.bypassWord))
		return false;
	for (double& v : fresh.values)
		if (!streamer.readDouble (v))
			return false;
	*this = fresh;
	return true;
}

void ComponentState::write (IBStream* stream) const
{
	// A null stream writes nothing.
	if (!stream)
		return;
	IBStreamer streamer (stream, kLittleEndian);
	streamer.writeInt32 (bypassWord);
	for (double v : values)
		streamer.writeDouble (v);
}

} // namespace mirvant
