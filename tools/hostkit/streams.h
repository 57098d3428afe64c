// In-memory streams for handing state between host and plug-in.
#pragma once

#include "base/source/fobject.h"
#include "public.sdk/source/common/memorystream.h"

#include <cstdint>
#include <vector>

namespace hostkit {

using Bytes = std::vector<uint8_t>;

// A stream holding `bytes`, positioned at its start.
Steinberg::IPtr<Steinberg::MemoryStream> streamOf (const Bytes& bytes);

// Everything written to the stream so far.
Bytes bytesOf (const Steinberg::MemoryStream& stream);

} // namespace hostkit
