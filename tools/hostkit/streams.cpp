/*
 * Moves plug-in state between byte vectors and the SDK's MemoryStream, the stream type passed to
 * getState and setState.
 */
#include "streams.h"

namespace hostkit {

using namespace Steinberg;

IPtr<MemoryStream> streamOf (const Bytes& bytes)
{
	// The false argument adopts the new object's own reference instead of adding a second one.
	IPtr<MemoryStream> stream (new MemoryStream, false);
	if (!bytes.empty ())
	{
		int32 written = 0;
		stream->write (const_cast<uint8_t*> (bytes.data ()), static_cast<int32> (bytes.size ()), &written);
	}
	// Rewinds after writing, so a reader starts at the first byte.
	stream->seek (0, IBStream::kIBSeekSet, nullptr);
	return stream;
}

Bytes bytesOf (const MemoryStream& stream)
{
	const auto* data = reinterpret_cast<const uint8_t*> (stream.getData ());
	// getSize counts the bytes written so far. A null buffer gives an empty vector.
	return data ? Bytes (data, data + stream.getSize ()) : Bytes {};
}

} // namespace hostkit
