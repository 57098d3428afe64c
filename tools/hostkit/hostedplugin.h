// A processor and its edit controller as a host drives them: created from a
// factory, initialized with a host context, connected, their state handed
// over, buses negotiated, processing prepared, and torn down again.
#pragma once

#include "streams.h"

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstmessage.h"

#include <string>

namespace hostkit {

class HostedPlugin
{
public:
	HostedPlugin () = default;
	~HostedPlugin ();
	HostedPlugin (const HostedPlugin&) = delete;
	HostedPlugin& operator= (const HostedPlugin&) = delete;

	// Creates the factory's first audio effect and the controller class it
	// names, and initializes both with `hostContext`.
	bool create (Steinberg::IPluginFactory& factory, Steinberg::FUnknown* hostContext, std::string& error);
	// The same with objects made elsewhere; takes over one reference of each.
	bool adopt (Steinberg::FUnknown* component, Steinberg::FUnknown* controller,
	            Steinberg::FUnknown* hostContext, std::string& error);

	// Connects the two objects to each other, as hosts do when both exist.
	bool connect ();
	// The processor's state, as a host saves it with a project.
	Bytes saveState ();
	// Gives a saved state to the processor and then to the controller.
	bool restoreState (const Bytes& state);
	// Hands the processor's current state to the controller.
	bool mirrorState ();

	// Mono or stereo on the one input and the one output bus, both activated.
	bool arrangeBuses (Steinberg::Vst::SpeakerArrangement arrangement);
	// setupProcessing, then activation and the start of processing.
	bool start (double sampleRate, Steinberg::int32 sampleSize, Steinberg::int32 maxSamples,
	            Steinberg::int32 processMode = Steinberg::Vst::kRealtime);
	void stop ();
	// Stops, disconnects, terminates and releases both objects.
	void shutdown ();

	Steinberg::IPtr<Steinberg::Vst::IComponent> component;
	Steinberg::IPtr<Steinberg::Vst::IAudioProcessor> processor;
	Steinberg::IPtr<Steinberg::Vst::IEditController> controller;

private:
	bool initialize (Steinberg::FUnknown* hostContext, std::string& error);
	Steinberg::IPtr<Steinberg::Vst::IConnectionPoint> componentConnection, controllerConnection;
	bool connected = false;
	bool active = false;
	bool processing = false;
};

} // namespace hostkit
