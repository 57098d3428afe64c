// The host's side of parameter changes: one queue of points per parameter,
// handed to the processor with a block.
#pragma once

#include "base/source/fobject.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <utility>
#include <vector>

namespace hostkit {

// One parameter's changes within a block, read by the processor through IParamValueQueue. It is
// reference counted through FObject.
class ParamValueQueue : public Steinberg::FObject, public Steinberg::Vst::IParamValueQueue
{
public:
	explicit ParamValueQueue (Steinberg::Vst::ParamID parameterId) : id (parameterId) {}

	Steinberg::Vst::ParamID PLUGIN_API getParameterId () SMTG_OVERRIDE { return id; }
	Steinberg::int32 PLUGIN_API getPointCount () SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API getPoint (Steinberg::int32 index, Steinberg::int32& sampleOffset,
	                                        Steinberg::Vst::ParamValue& value) SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API addPoint (Steinberg::int32 sampleOffset, Steinberg::Vst::ParamValue value,
	                                        Steinberg::int32& index) SMTG_OVERRIDE;

	// These macros supply queryInterface, addRef and release. A query for IParamValueQueue returns
	// this object, and every other query is passed on to FObject.
	OBJ_METHODS (ParamValueQueue, FObject)
	DEFINE_INTERFACES
		DEF_INTERFACE (Steinberg::Vst::IParamValueQueue)
	END_DEFINE_INTERFACES (FObject)
	REFCOUNT_METHODS (FObject)

private:
	Steinberg::Vst::ParamID id;
	// Pairs of a sample offset within the block and a normalized value, kept in insertion order.
	std::vector<std::pair<Steinberg::int32, Steinberg::Vst::ParamValue>> points;
};

// The list of queues for one block, which a host hands to the processor as inputParameterChanges.
class ParameterChanges : public Steinberg::FObject, public Steinberg::Vst::IParameterChanges
{
public:
	Steinberg::int32 PLUGIN_API getParameterCount () SMTG_OVERRIDE;
	Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData (Steinberg::int32 index) SMTG_OVERRIDE;
	Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData (const Steinberg::Vst::ParamID& id,
	                                                               Steinberg::int32& index) SMTG_OVERRIDE;

	// A point at `sampleOffset` in the parameter's queue, made on first use.
	void add (Steinberg::Vst::ParamID id, Steinberg::int32 sampleOffset, Steinberg::Vst::ParamValue value);
	// Releases the list's reference to every queue, so the next block starts with no changes.
	// Indexes handed out earlier no longer refer to anything.
	void clear () { queues.clear (); }

	OBJ_METHODS (ParameterChanges, FObject)
	DEFINE_INTERFACES
		DEF_INTERFACE (Steinberg::Vst::IParameterChanges)
	END_DEFINE_INTERFACES (FObject)
	REFCOUNT_METHODS (FObject)

private:
	// A queue's position in this vector is the index that getParameterData and addParameterData
	// report.
	std::vector<Steinberg::IPtr<ParamValueQueue>> queues;
};

} // namespace hostkit
