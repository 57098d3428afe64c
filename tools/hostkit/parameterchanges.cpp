/*
 * Implements the host-side parameter change lists. ParameterChanges keeps one ParamValueQueue per
 * parameter id, and each queue holds sample offset and value pairs in the order they were added.
 * add finds or makes the queue for an id and appends a point to it.
 */
#include "parameterchanges.h"

namespace hostkit {

using namespace Steinberg;
using namespace Steinberg::Vst;

int32 PLUGIN_API ParamValueQueue::getPointCount () { return static_cast<int32> (points.size ()); }

tresult PLUGIN_API ParamValueQueue::getPoint (int32 index, int32& sampleOffset, ParamValue& value)
{
	// Out-of-range indexes return kInvalidArgument and leave the outputs untouched.
	if (index < 0 || index >= getPointCount ())
		return kInvalidArgument;
	sampleOffset = points[static_cast<size_t> (index)].first;
	value = points[static_cast<size_t> (index)].second;
	return kResultOk;
}

tresult PLUGIN_API ParamValueQueue::addPoint (int32 sampleOffset, ParamValue value, int32& index)
{
	index = getPointCount ();
	// Points are appended exactly as given, with offsets neither sorted nor checked. The reported
	// index is the new point's position.
	points.emplace_back (sampleOffset, value);
	return kResultOk;
}

int32 PLUGIN_API ParameterChanges::getParameterCount () { return static_cast<int32> (queues.size ()); }

IParamValueQueue* PLUGIN_API ParameterChanges::getParameterData (int32 index)
{
	if (index < 0 || index >= getParameterCount ())
		return nullptr;
	return queues[static_cast<size_t> (index)];
}

IParamValueQueue* PLUGIN_API ParameterChanges::addParameterData (const ParamID& id, int32& index)
{
	// A linear search keeps one queue per id: a repeated id returns the existing queue and its
	// index.
	for (size_t i = 0; i < queues.size (); ++i)
	{
		if (queues[i]->getParameterId () == id)
		{
			index = static_cast<int32> (i);
			return queues[i];
		}
	}
	index = getParameterCount ();
	// owned takes the new object's initial reference, so the vector holds the only one.
	queues.push_back (owned (new ParamValueQueue (id)));
	return queues.back ();
}

void ParameterChanges::add (ParamID id, int32 sampleOffset, ParamValue value)
{
	int32 index = 0;
	int32 pointIndex = 0;
	addParameterData (id, index)->addPoint (sampleOffset, value, pointIndex);
}

} // namespace hostkit
