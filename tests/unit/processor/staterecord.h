// The processor's saved record, read and written through an in-memory stream.
#pragma once

#include "public.sdk/source/common/memorystream.h"
#include "pluginterfaces/vst/ivstcomponent.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace tamsirel_test {

using Bytes = std::vector<uint8_t>;

inline Bytes savedState (Steinberg::Vst::IComponent& component)
{
	Steinberg::MemoryStream stream;
	component.getState (&stream);
	const auto* data = reinterpret_cast<const uint8_t*> (stream.getData ());
	return Bytes (data, data + stream.getSize ());
}

inline Steinberg::tresult restoreState (Steinberg::Vst::IComponent& component, const Bytes& bytes)
{
	Steinberg::MemoryStream stream;
	Steinberg::int32 written = 0;
	if (!bytes.empty ())
		stream.write (const_cast<uint8_t*> (bytes.data ()), static_cast<Steinberg::int32> (bytes.size ()), &written);
	stream.seek (0, Steinberg::IBStream::kIBSeekSet, nullptr);
	return component.setState (&stream);
}

// The held value of parameter 1..9, as the record carries it (little-endian host).
inline double heldValue (const Bytes& record, int id)
{
	double v = 0.0;
	std::memcpy (&v, record.data () + 4 + 8 * (id - 1), sizeof v);
	return v;
}

inline int32_t bypassWord (const Bytes& record)
{
	int32_t w = 0;
	std::memcpy (&w, record.data (), sizeof w);
	return w;
}

inline Bytes record (int32_t bypass, const std::vector<double>& values)
{
	Bytes bytes (4 + 8 * values.size ());
	std::memcpy (bytes.data (), &bypass, 4);
	for (size_t i = 0; i < values.size (); ++i)
		std::memcpy (bytes.data () + 4 + 8 * i, &values[i], 8);
	return bytes;
}

} // namespace tamsirel_test
