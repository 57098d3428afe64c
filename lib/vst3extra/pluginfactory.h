// The module's class factory: keeps the vendor record and one record per
// class, answers the host's questions about them and creates the classes.
#pragma once

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/vst/ivstcomponent.h"

#include <vector>

namespace Steinberg {

// Creates one object of a class and returns it with one reference.
using FactoryCreateFunction = FUnknown* (*) (void* context);

class CPluginFactory : public IPluginFactory3
{
public:
	explicit CPluginFactory (const PFactoryInfo& info);
	virtual ~CPluginFactory ();

	// Adds a class. False when it could not be stored (out of memory) or the
	// record or the create function is missing.
	bool registerClass (const PClassInfo2* info, FactoryCreateFunction createFunction,
	                    void* context = nullptr);
	bool isClassRegistered (const FUID& cid) const;

	// IPluginFactory
	tresult PLUGIN_API getFactoryInfo (PFactoryInfo* info) SMTG_OVERRIDE;
	int32 PLUGIN_API countClasses () SMTG_OVERRIDE;
	tresult PLUGIN_API getClassInfo (int32 index, PClassInfo* info) SMTG_OVERRIDE;
	tresult PLUGIN_API createInstance (FIDString cid, FIDString interfaceId, void** obj) SMTG_OVERRIDE;
	// IPluginFactory2
	tresult PLUGIN_API getClassInfo2 (int32 index, PClassInfo2* info) SMTG_OVERRIDE;
	// IPluginFactory3
	tresult PLUGIN_API getClassInfoUnicode (int32 index, PClassInfoW* info) SMTG_OVERRIDE;
	tresult PLUGIN_API setHostContext (FUnknown* context) SMTG_OVERRIDE;

	// FUnknown
	tresult PLUGIN_API queryInterface (const TUID interfaceId, void** obj) SMTG_OVERRIDE;
	uint32 PLUGIN_API addRef () SMTG_OVERRIDE;
	uint32 PLUGIN_API release () SMTG_OVERRIDE;

	// Allocation that answers null instead of throwing: the factory is built
	// inside GetPluginFactory, where no exception may reach the host.
	static void* operator new (size_t size) noexcept;
	static void operator delete (void* memory) noexcept;

	CPluginFactory (const CPluginFactory&) = delete;
	CPluginFactory& operator= (const CPluginFactory&) = delete;

private:
	struct ClassEntry
	{
		PClassInfo2 info;
		FactoryCreateFunction createFunction;
		void* context;
	};
	const ClassEntry* entryAt (int32 index) const;

	PFactoryInfo factoryInfo;
	std::vector<ClassEntry> classes;
	FUnknown* hostContext = nullptr;
	int32 refCount = 1;
};

} // namespace Steinberg

// The module's one factory while a host holds it. It holds no reference of
// its own; the factory clears it when it destroys itself.
extern Steinberg::CPluginFactory* gPluginFactory;

// Complete the SDK's BEGIN_FACTORY_DEF (ivstcomponent.h), which creates the
// factory on the first call. Each class record is a function-local static,
// built once per load of the module and registered with every new factory.
#define DEF_CLASS2(cid, cardinality, category, name, classFlags, subCategories, version, sdkVersion, \
                   createMethod)                                                                    \
	if (gPluginFactory)                                                                             \
	{                                                                                               \
		Steinberg::TUID classId = cid;                                                              \
		static const Steinberg::PClassInfo2 classInfo (classId, cardinality, category, name,        \
		                                               classFlags, subCategories, nullptr, version, \
		                                               sdkVersion);                                 \
		gPluginFactory->registerClass (&classInfo, createMethod);                                   \
	}

#define END_FACTORY                       \
	}                                     \
	else                                  \
		gPluginFactory->addRef ();        \
	return gPluginFactory;                \
	}
