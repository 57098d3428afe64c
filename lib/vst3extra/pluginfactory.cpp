/*
 * CPluginFactory keeps a registry of PClassInfo2 entries with create functions and answers
 * IPluginFactory, IPluginFactory2 and IPluginFactory3 from it. Class info is copied out of the
 * stored entries into each structure the host asks for. createInstance finds the entry by class
 * ID, creates the object, queries the requested interface and drops the creation reference. The
 * object counts its references atomically and deletes itself at zero, clearing gPluginFactory if
 * that still points at it. It holds one reference on the host context.
 */
#include "pluginfactory.h"

#include <cstdlib>
#include <cstring>
#include <new>

// Nothing here sets it; the destructor clears it only when it points at the dying factory.
Steinberg::CPluginFactory* gPluginFactory = nullptr;

namespace Steinberg {

CPluginFactory::CPluginFactory (const PFactoryInfo& info) : factoryInfo (info) {}

CPluginFactory::~CPluginFactory ()
{
	if (gPluginFactory == this)
		gPluginFactory = nullptr;
	if (hostContext)
		hostContext->release ();
}

// A noexcept allocation function that returns null makes the new-expression yield null without
// running the constructor.
void* CPluginFactory::operator new (size_t size) noexcept { return std::malloc (size); }
void CPluginFactory::operator delete (void* memory) noexcept { std::free (memory); }

bool CPluginFactory::registerClass (const PClassInfo2* info, FactoryCreateFunction createFunction,
                                    void* context)
{
	if (!info || !createFunction)
		return false;
	// A bad_alloc from growing the list becomes false, and the list is left as it was.
	try
	{
		// Duplicate class IDs are not checked; createInstance uses the first match.
		classes.push_back ({*info, createFunction, context});
	}
	catch (const std::bad_alloc&)
	{
		return false;
	}
	return true;
}

bool CPluginFactory::isClassRegistered (const FUID& cid) const
{
	for (const auto& entry : classes)
	{
		if (FUnknownPrivate::iidEqual (entry.info.cid, cid.toTUID ()))
			return true;
	}
	return false;
}

const CPluginFactory::ClassEntry* CPluginFactory::entryAt (int32 index) const
{
	// Both negative indices and indices past the end give null, which the getClassInfo methods
	// report as kInvalidArgument.
	if (index < 0 || index >= static_cast<int32> (classes.size ()))
		return nullptr;
	return &classes[static_cast<size_t> (index)];
}

tresult PLUGIN_API CPluginFactory::getFactoryInfo (PFactoryInfo* info)
{
	if (!info)
		return kInvalidArgument;
	std::memcpy (info, &factoryInfo, sizeof (PFactoryInfo));
	return kResultOk;
}

int32 PLUGIN_API CPluginFactory::countClasses () { return static_cast<int32> (classes.size ()); }

tresult PLUGIN_API CPluginFactory::getClassInfo (int32 index, PClassInfo* info)
{
	const ClassEntry* entry = entryAt (index);
	if (!info || !entry)
		return kInvalidArgument;
	*info = PClassInfo {};
	// The structure is zeroed first, and only the fields PClassInfo shares with PClassInfo2 are
	// copied in.
	std::memcpy (info->cid, entry->info.cid, sizeof (TUID));
	info->cardinality = entry->info.cardinality;
	std::memcpy (info->category, entry->info.category, sizeof (info->category));
	std::memcpy (info->name, entry->info.name, sizeof (info->name));
	return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfo2 (int32 index, PClassInfo2* info)
{
	const ClassEntry* entry = entryAt (index);
	if (!info || !entry)
		return kInvalidArgument;
	std::memcpy (info, &entry->info, sizeof (PClassInfo2));
	return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfoUnicode (int32 index, PClassInfoW* info)
{
	const ClassEntry* entry = entryAt (index);
	if (!info || !entry)
		return kInvalidArgument;
	*info = PClassInfoW {};
	// Filled from the stored PClassInfo2 with fromAscii after zeroing.
	info->fromAscii (entry->info);
	return kResultOk;
}

tresult PLUGIN_API CPluginFactory::createInstance (FIDString cid, FIDString interfaceId, void** obj)
{
	if (!obj)
		return kInvalidArgument;
	*obj = nullptr;
	// The out-pointer is nulled before these checks, so every failure leaves it null.
	if (!cid || !interfaceId)
		return kInvalidArgument;
	for (const auto& entry : classes)
	{
		if (!FUnknownPrivate::iidEqual (entry.info.cid, cid))
			continue;
		FUnknown* instance = nullptr;
		try
		{
			// Only bad_alloc is turned into kOutOfMemory; any other exception leaves this method.
			instance = entry.createFunction (entry.context);
		}
		catch (const std::bad_alloc&)
		{
			return kOutOfMemory;
		}
		// A create function that returns null is also reported as kOutOfMemory.
		if (!instance)
			return kOutOfMemory;
		// The object answers the interface with a reference of its own; the one
		// from creation is dropped, which destroys an object that does not.
		if (instance->queryInterface (interfaceId, obj) != kResultOk)
			*obj = nullptr;
		instance->release ();
		return *obj ? kResultOk : kNoInterface;
	}
	// An unknown class ID gives kNoInterface, the same as a known class without the interface.
	return kNoInterface;
}

tresult PLUGIN_API CPluginFactory::setHostContext (FUnknown* context)
{
	// The new context gets its reference before the old one is released, so passing the current
	// context again never drops it to zero.
	if (context)
		context->addRef ();
	if (hostContext)
		hostContext->release ();
	hostContext = context;
	return kResultOk;
}

tresult PLUGIN_API CPluginFactory::queryInterface (const TUID interfaceId, void** obj)
{
	if (!obj)
		return kInvalidArgument;
	if (FUnknownPrivate::iidEqual (interfaceId, IPluginFactory::iid) ||
	    FUnknownPrivate::iidEqual (interfaceId, IPluginFactory2::iid) ||
	    FUnknownPrivate::iidEqual (interfaceId, IPluginFactory3::iid) ||
	    FUnknownPrivate::iidEqual (interfaceId, FUnknown::iid))
	{
		// All four IDs get the same pointer cast to IPluginFactory3, along with a new reference.
		addRef ();
		*obj = static_cast<IPluginFactory3*> (this);
		return kResultOk;
	}
	*obj = nullptr;
	return kNoInterface;
}

uint32 PLUGIN_API CPluginFactory::addRef () { return FUnknownPrivate::atomicAdd (refCount, 1); }

uint32 PLUGIN_API CPluginFactory::release ()
{
	// The count after the decrement is kept in a local, so nothing is read from the object after
	// delete.
	const int32 remaining = FUnknownPrivate::atomicAdd (refCount, -1);
	if (remaining == 0)
		delete this;
	return static_cast<uint32> (remaining);
}

} // namespace Steinberg
