// The processor's ten held values: the bypass flag and the nine normalized
// parameter values. The audio thread writes them from the host's change
// queues and reads them per block; the host's other thread saves and restores
// them. Each passes whole as its own relaxed atomic, so neither side waits.
#pragma once

#include "tamsirelids.h"
#include "dsp/equaliserengine.h"

#include <atomic>

namespace mirvant {

class HeldValues
{
public:
	HeldValues ();

	bool isBypassed () const { return bypass.load (std::memory_order_relaxed); }
	void setBypass (bool on) { bypass.store (on, std::memory_order_relaxed); }

	// The normalized value of parameters 1 to 9; other IDs read 0 and are not stored.
	double value (Steinberg::Vst::ParamID id) const;
	void setValue (Steinberg::Vst::ParamID id, double normalized);

	// One block's view of the values, as the engine wants them.
	dsp::EngineParameters snapshot () const;

private:
	// The value of parameters 1 to 9 by ID; null for any other ID.
	const std::atomic<double>* slot (Steinberg::Vst::ParamID id) const;
	std::atomic<double>* slot (Steinberg::Vst::ParamID id);

	std::atomic<double> paramZoom;
	std::atomic<double> paramInputAtten;
	std::atomic<double> paramYselFreq;
	std::atomic<double> paramYsel;
	std::atomic<double> param2k5;
	std::atomic<double> param650;
	std::atomic<double> param160;
	std::atomic<double> param40;
	std::atomic<double> paramSub;
	std::atomic<bool> bypass;
	static_assert (std::atomic<double>::is_always_lock_free, "held values must never take a lock");
};

} // namespace mirvant
