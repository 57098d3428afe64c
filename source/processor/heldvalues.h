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

	bool bypass () const { return bypassFlag.load (std::memory_order_relaxed); }
	void setBypass (bool on) { bypassFlag.store (on, std::memory_order_relaxed); }

	// The normalized value of parameters 1 to 9; other IDs read 0 and are not stored.
	double value (Steinberg::Vst::ParamID id) const;
	void setValue (Steinberg::Vst::ParamID id, double normalized);

	// One block's view of the values, as the engine wants them.
	dsp::EngineParameters snapshot () const;

private:
	static bool holds (Steinberg::Vst::ParamID id) { return id >= kParamZoom && id < kNumParams; }

	std::atomic<bool> bypassFlag {false};
	std::atomic<double> values[kNumParams];
	static_assert (std::atomic<double>::is_always_lock_free, "held values must never take a lock");
};

} // namespace mirvant
