/*
 * Drives a VST 3 component and its edit controller through a host's lifecycle. create or adopt
 * fills component and controller and then initializes both. connect, mirrorState or restoreState,
 * arrangeBuses and start follow; stop and shutdown undo them. The flags connected, active and
 * processing record which steps took effect, so stop and shutdown undo only those, and the
 * destructor runs shutdown. The later methods dereference component, controller and processor
 * without checking, so they need a successful create or adopt first.
 */
#include "hostedplugin.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"

#include <cstring>

namespace hostkit {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// queryInterface hands back a reference that the caller owns. owned wraps it without adding
// another, so the IPtr releases exactly that one. A null object or a refusal gives null.
template <typename Interface>
IPtr<Interface> queryFace (FUnknown* object)
{
	Interface* face = nullptr;
	if (object && object->queryInterface (Interface::iid, reinterpret_cast<void**> (&face)) == kResultOk)
		return owned (face);
	return nullptr;
}

} // namespace

HostedPlugin::~HostedPlugin () { shutdown (); }

bool HostedPlugin::create (IPluginFactory& factory, FUnknown* hostContext, std::string& error)
{
	// Classes outside the audio effect category are skipped. The first audio effect found is
	// created, and no later class is tried, even when this one fails.
	for (int32 i = 0; i < factory.countClasses (); ++i)
	{
		PClassInfo info {};
		if (factory.getClassInfo (i, &info) != kResultOk || std::strcmp (info.category, kVstAudioEffectClass) != 0)
			continue;
		IComponent* made = nullptr;
		if (factory.createInstance (info.cid, IComponent::iid, reinterpret_cast<void**> (&made)) != kResultOk)
		{
			error = "the factory could not create the audio effect";
			return false;
		}
		// The component is stored before the controller exists, so shutdown releases it if a later
		// step fails.
		component = owned (made);
		TUID controllerId {};
		if (component->getControllerClassId (controllerId) != kResultOk)
		{
			error = "the processor names no controller class";
			return false;
		}
		IEditController* editController = nullptr;
		if (factory.createInstance (controllerId, IEditController::iid,
		                            reinterpret_cast<void**> (&editController)) != kResultOk)
		{
			error = "the factory could not create the controller the processor names";
			return false;
		}
		controller = owned (editController);
		return initialize (hostContext, error);
	}
	error = "the factory holds no audio effect";
	return false;
}

bool HostedPlugin::adopt (FUnknown* madeComponent, FUnknown* madeController, FUnknown* hostContext,
                          std::string& error)
{
	component = queryFace<IComponent> (madeComponent);
	controller = queryFace<IEditController> (madeController);
	// The callers' references are given back after the queries have taken their own. Every object
	// passed in loses exactly one reference to this call, whatever the outcome.
	if (madeComponent)
		madeComponent->release ();
	if (madeController)
		madeController->release ();
	if (!component || !controller)
	{
		error = "not a component and an edit controller";
		return false;
	}
	return initialize (hostContext, error);
}

bool HostedPlugin::initialize (FUnknown* hostContext, std::string& error)
{
	// processor is a second interface on the component object, not a separate instance.
	processor = queryFace<IAudioProcessor> (component);
	if (!processor)
	{
		error = "the component is no audio processor";
		return false;
	}
	// The component is initialized before the controller; if the component fails, the controller's
	// initialize is never called.
	if (component->initialize (hostContext) != kResultOk || controller->initialize (hostContext) != kResultOk)
	{
		error = "initialize failed";
		return false;
	}
	return true;
}

bool HostedPlugin::connect ()
{
	componentConnection = queryFace<IConnectionPoint> (component);
	controllerConnection = queryFace<IConnectionPoint> (controller);
	if (!componentConnection || !controllerConnection)
		return false;
	// The two sides are connected to each other. connected is true only when both calls succeed,
	// and shutdown disconnects only in that case.
	connected = componentConnection->connect (controllerConnection) == kResultOk &&
	            controllerConnection->connect (componentConnection) == kResultOk;
	return connected;
}

Bytes HostedPlugin::saveState ()
{
	auto stream = streamOf ({});
	if (component->getState (stream) != kResultOk)
		return {};
	return bytesOf (*stream);
}

bool HostedPlugin::restoreState (const Bytes& state)
{
	// Each object reads from its own fresh stream positioned at the start. The controller
	// therefore never inherits the position the component's read left behind.
	return component->setState (streamOf (state)) == kResultOk &&
	       controller->setComponentState (streamOf (state)) == kResultOk;
}

bool HostedPlugin::mirrorState ()
{
	auto stream = streamOf ({});
	if (component->getState (stream) != kResultOk)
		return false;
	// The same stream is reused, so it is rewound after getState has left its position at the end.
	stream->seek (0, IBStream::kIBSeekSet, nullptr);
	return controller->setComponentState (stream) == kResultOk;
}

bool HostedPlugin::arrangeBuses (SpeakerArrangement arrangement)
{
	SpeakerArrangement in = arrangement;
	SpeakerArrangement out = arrangement;
	// One arrangement is requested for the single input bus and the single output bus. The buses
	// are activated only after the processor accepts it.
	if (processor->setBusArrangements (&in, 1, &out, 1) != kResultTrue)
		return false;
	return component->activateBus (kAudio, kInput, 0, true) == kResultOk &&
	       component->activateBus (kAudio, kOutput, 0, true) == kResultOk;
}

bool HostedPlugin::start (double sampleRate, int32 sampleSize, int32 maxSamples, int32 processMode)
{
	// The aggregate follows ProcessSetup's member order: mode, sample size, maximum block size,
	// rate.
	ProcessSetup setup {processMode, sampleSize, maxSamples, sampleRate};
	if (processor->setupProcessing (setup) != kResultOk)
		return false;
	active = component->setActive (true) == kResultOk;
	// Processors may answer kNotImplemented here; hosts go on regardless.
	processor->setProcessing (true);
	// processing is set even when setProcessing reports failure, so stop always pairs it with
	// setProcessing(false).
	processing = true;
	return active;
}

void HostedPlugin::stop ()
{
	if (processing)
		processor->setProcessing (false);
	if (active)
		component->setActive (false);
	processing = active = false;
}

void HostedPlugin::shutdown ()
{
	stop ();
	if (connected)
	{
		// Both directions are disconnected before either object terminates. The controller
		// terminates before the component, and clearing the pointers then releases them.
		componentConnection->disconnect (controllerConnection);
		controllerConnection->disconnect (componentConnection);
		connected = false;
	}
	componentConnection = nullptr;
	controllerConnection = nullptr;
	if (controller)
		controller->terminate ();
	if (component)
		component->terminate ();
	processor = nullptr;
	controller = nullptr;
	component = nullptr;
}

} // namespace hostkit
