// The processor's saved record, read and written through an in-memory stream.
#pragma once

#include "streams.h"

#include "pluginterfaces/vst/ivstcomponent.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace tamsirel_test {

using hostkit::Bytes;

inline Bytes savedState (Steinberg::Vst::IComponent& component)
{
	const auto stream = hostkit::streamOf ({});
	component.getState (stream);
	return hostkit::bytesOf (*stream);
}

inline Steinberg::tresult restoreState (Steinberg::Vst::IComponent& component, const Bytes& bytes)
{
	return component.setState (hostkit::streamOf (bytes));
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
