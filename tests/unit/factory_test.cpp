// The class factory on its own, defined the way the plug-in defines its
// factory but with two stand-in classes.
#include "vst3extra/pluginfactory.h"

#include "public.sdk/source/vst/vstcomponent.h"
#include "public.sdk/source/vst/vsteditcontroller.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;

// Rises in each constructor of the two classes below and falls in each destructor; every Factory
// fixture test ends by expecting zero, so any object a test asks for must be released again, and
// an object the factory makes but cannot hand out must be destroyed by the factory itself.
int liveObjects = 0;
// Starts non-null, and the create test sets it back to this value first, so that a nullptr read
// afterwards can only have been written by StandInComponent::create with the context the factory
// passed in.
void* lastContext = reinterpret_cast<void*> (0x1);

class StandInComponent : public Component
{
public:
	StandInComponent () { ++liveObjects; }
	~StandInComponent () override { --liveObjects; }
	// Records the context it is called with, then returns a new object that the factory's
	// createInstance queries for the interface the caller asked for.
	static FUnknown* create (void* context)
	{
		lastContext = context;
		// The cast through IComponent picks one path to FUnknown among the several interface bases
		// that Component has.
		return static_cast<IComponent*> (new StandInComponent);
	}
};

class StandInController : public EditController
{
public:
	StandInController () { ++liveObjects; }
	~StandInController () override { --liveObjects; }
	// Ignores its context, unlike StandInComponent::create, so only the component's call is seen
	// through lastContext.
	static FUnknown* create (void*) { return static_cast<IEditController*> (new StandInController); }
};

// The four 32-bit words of this ID are read back in UnknownClassIdsAreRefused to rebuild its bytes
// in both platform layouts.
const FUID kComponentUID (0x01234567, 0x89ABCDEF, 0x02468ACE, 0x13579BDF);
const FUID kControllerUID (0xFEDCBA98, 0x76543210, 0x0F1E2D3C, 0x4B5A6978);

} // namespace

// Defines the module's GetPluginFactory and gPluginFactory, which the fixture tests use. The
// classes are registered in this order, so index 0 is the component and index 1 the controller.
// The tests read kManyInstances back as cardinality 0x7FFFFFFF, and kDistributable as class flags
// 1.
BEGIN_FACTORY_DEF ("standin vendor", "https://vendor.example", "mailto:vendor@vendor.example")
	DEF_CLASS2 (INLINE_UID_FROM_FUID (kComponentUID), PClassInfo::kManyInstances, kVstAudioEffectClass,
	            "StandIn", Vst::kDistributable, "Fx", "1.2.3.4", "VST 3.7.9", StandInComponent::create)
	DEF_CLASS2 (INLINE_UID_FROM_FUID (kControllerUID), PClassInfo::kManyInstances,
	            kVstComponentControllerClass, "StandInController", 0, "", "1.2.3.4", "VST 3.7.9",
	            StandInController::create)
END_FACTORY

namespace {

// A field of fixed width holding `text` and zeros after it.
template <size_t N>
void expectField (const char8 (&field)[N], const char* text)
{
	// Zero-filled, so every byte after the text must also be zero in the field. For example, N = 4
	// and "ab" expect {'a', 'b', 0, 0}. A text of N or more characters is compared only in its
	// first N bytes and needs no terminator.
	char expected[N] {};
	std::memcpy (expected, text, std::min (N, std::strlen (text)));
	// strnlen keeps the failure message inside the field, even when the field holds no zero byte.
	EXPECT_EQ (std::memcmp (field, expected, N), 0) << "field holds '" << std::string (field, strnlen (field, N)) << "'";
}

template <size_t N>
void expectField (const char16 (&field)[N], const char* text)
{
	// Each char is widened to one char16, so only plain one-byte characters compare as intended.
	// The loop stops at the text's end or after N units, and the rest stays zero.
	char16 expected[N] {};
	for (size_t i = 0; text[i] && i < N; ++i)
		expected[i] = static_cast<char16> (text[i]);
	// Compares all N units in bytes, including the zeros after the text.
	EXPECT_EQ (std::memcmp (field, expected, sizeof field), 0);
}

// Holds one reference to the module's factory for the length of a test.
class Factory : public ::testing::Test
{
protected:
	// GetPluginFactory hands out one counted reference. The queryInterface adds a second, which is
	// released at once. The test then holds exactly one reference but keeps the IPluginFactory3
	// pointer, which stays valid as long as that reference is held.
	void SetUp () override
	{
		factory = GetPluginFactory ();
		ASSERT_NE (factory, nullptr);
		ASSERT_EQ (factory->queryInterface (IPluginFactory3::iid, reinterpret_cast<void**> (&factory3)), kResultOk);
		factory3->release ();
	}
	// Dropping the test's single reference must delete the factory and clear gPluginFactory; a
	// reference leaked by the test body shows up here as a failure.
	void TearDown () override
	{
		factory->release ();
		EXPECT_EQ (gPluginFactory, nullptr) << "the test's reference was the last";
		EXPECT_EQ (liveObjects, 0);
	}
	IPluginFactory* factory = nullptr;
	IPluginFactory3* factory3 = nullptr;
};

// The fixture holds 1 reference, and the second GetPluginFactory makes 2. addRef then makes 3, and
// the two releases go 3→2→1, leaving TearDown's release to reach 0.
TEST_F (Factory, LaterCallsShareTheFactoryAndCountReferences)
{
	IPluginFactory* second = GetPluginFactory ();
	EXPECT_EQ (second, factory);
	EXPECT_EQ (factory->addRef (), 3u);
	EXPECT_EQ (factory->release (), 2u);
	EXPECT_EQ (second->release (), 1u);
}

// No fixture, because this test must take the count all the way to zero itself, then build a fresh
// factory and find the same class records in it.
TEST (FactoryLifetime, FullReleaseThenANewFactoryWithTheSameRecords)
{
	IPluginFactory* first = GetPluginFactory ();
	PClassInfo2 before[2] {};
	// A plain cast through CPluginFactory takes no extra reference, unlike queryInterface, so the
	// single release that follows reaches 0.
	auto* f2 = static_cast<IPluginFactory2*> (static_cast<CPluginFactory*> (first));
	f2->getClassInfo2 (0, &before[0]);
	f2->getClassInfo2 (1, &before[1]);
	EXPECT_EQ (first->release (), 0u);
	EXPECT_EQ (gPluginFactory, nullptr);

	IPluginFactory* again = GetPluginFactory ();
	ASSERT_NE (again, nullptr);
	IPluginFactory2* again2 = nullptr;
	// This queryInterface adds a reference, which again2->release drops, so the last release of
	// again still reaches 0.
	ASSERT_EQ (again->queryInterface (IPluginFactory2::iid, reinterpret_cast<void**> (&again2)), kResultOk);
	EXPECT_EQ (again->countClasses (), 2);
	for (int32 i = 0; i < 2; ++i)
	{
		PClassInfo2 info {};
		ASSERT_EQ (again2->getClassInfo2 (i, &info), kResultOk);
		EXPECT_EQ (std::memcmp (&info, &before[i], sizeof info), 0);
	}
	again2->release ();
	EXPECT_EQ (again->release (), 0u);
}

// Filled with 0xAA first, so expectField also proves that getFactoryInfo zeroed every byte after
// each string, rather than relying on memory that was already zero.
TEST_F (Factory, VendorRecordByteForByte)
{
	PFactoryInfo info;
	std::memset (static_cast<void*> (&info), 0xAA, sizeof info);
	ASSERT_EQ (factory->getFactoryInfo (&info), kResultOk);
	expectField (info.vendor, "standin vendor");
	expectField (info.url, "https://vendor.example");
	expectField (info.email, "mailto:vendor@vendor.example");
	EXPECT_EQ (info.flags, PFactoryInfo::kUnicode);
	EXPECT_EQ (factory->getFactoryInfo (nullptr), kInvalidArgument);
}

// Reads each record through all three getters and checks that they agree. The expected category
// strings are what the factory reports for kVstAudioEffectClass and kVstComponentControllerClass.
TEST_F (Factory, ClassRecordsInRegistrationOrder)
{
	ASSERT_EQ (factory->countClasses (), 2);
	// One row per registration index; cid is a reference to the FUIDs defined above.
	const struct
	{
		const FUID& cid;
		const char* category;
		const char* name;
		uint32 flags;
		const char* subCategories;
	} expected[] = {
	    {kComponentUID, "Audio Module Class", "StandIn", 1, "Fx"},
	    {kControllerUID, "Component Controller Class", "StandInController", 0, ""},
	};
	for (int32 i = 0; i < 2; ++i)
	{
		SCOPED_TRACE (i);
		const auto& want = expected[i];

		PClassInfo2 info2;
		// Filled with 0xAA, so that fields the factory leaves unwritten fail expectField.
		std::memset (static_cast<void*> (&info2), 0xAA, sizeof info2);
		ASSERT_EQ (factory3->getClassInfo2 (i, &info2), kResultOk);
		EXPECT_EQ (std::memcmp (info2.cid, want.cid.toTUID (), sizeof (TUID)), 0);
		EXPECT_EQ (info2.cardinality, 0x7FFFFFFF);
		expectField (info2.category, want.category);
		expectField (info2.name, want.name);
		EXPECT_EQ (info2.classFlags, want.flags);
		expectField (info2.subCategories, want.subCategories);
		// DEF_CLASS2 takes no vendor argument, so the field must be all zeros.
		expectField (info2.vendor, "");
		expectField (info2.version, "1.2.3.4");
		expectField (info2.sdkVersion, "VST 3.7.9");

		PClassInfo info;
		std::memset (static_cast<void*> (&info), 0xAA, sizeof info);
		ASSERT_EQ (factory->getClassInfo (i, &info), kResultOk);
		EXPECT_EQ (std::memcmp (info.cid, info2.cid, sizeof (TUID)), 0);
		EXPECT_EQ (info.cardinality, 0x7FFFFFFF);
		expectField (info.category, want.category);
		expectField (info.name, want.name);

		// The same record as UTF-16: expectField's char16 overload widens the expected text.
		PClassInfoW infoW;
		std::memset (static_cast<void*> (&infoW), 0xAA, sizeof infoW);
		ASSERT_EQ (factory3->getClassInfoUnicode (i, &infoW), kResultOk);
		EXPECT_EQ (std::memcmp (infoW.cid, info2.cid, sizeof (TUID)), 0);
		EXPECT_EQ (infoW.cardinality, 0x7FFFFFFF);
		expectField (infoW.category, want.category);
		expectField (infoW.name, want.name);
		EXPECT_EQ (infoW.classFlags, want.flags);
		expectField (infoW.subCategories, want.subCategories);
		expectField (infoW.vendor, "");
		expectField (infoW.version, "1.2.3.4");
		expectField (infoW.sdkVersion, "VST 3.7.9");
	}
}

// -1 and 2 lie just outside the two registered indexes and 1000 far beyond them; a null record
// pointer is refused just as an out-of-range index is.
TEST_F (Factory, IndexOutsideTheListOrNoRecordIsRefused)
{
	PClassInfo info {};
	PClassInfo2 info2 {};
	PClassInfoW infoW {};
	for (int32 index : {-1, 2, 1000})
	{
		EXPECT_EQ (factory->getClassInfo (index, &info), kInvalidArgument);
		EXPECT_EQ (factory3->getClassInfo2 (index, &info2), kInvalidArgument);
		EXPECT_EQ (factory3->getClassInfoUnicode (index, &infoW), kInvalidArgument);
	}
	EXPECT_EQ (factory->getClassInfo (0, nullptr), kInvalidArgument);
	EXPECT_EQ (factory3->getClassInfo2 (0, nullptr), kInvalidArgument);
	EXPECT_EQ (factory3->getClassInfoUnicode (0, nullptr), kInvalidArgument);
}

// Each request builds a separate object, and the caller receives its only reference, so releasing
// it reaches 0 and liveObjects falls back to zero for TearDown.
TEST_F (Factory, CreatesANewObjectPerRequestWithTheRecordContext)
{
	TUID componentId = INLINE_UID_FROM_FUID (kComponentUID);
	IComponent* a = nullptr;
	IComponent* b = nullptr;
	// Reset here, because an earlier test may have run create already.
	lastContext = reinterpret_cast<void*> (0x1);
	ASSERT_EQ (factory->createInstance (componentId, IComponent::iid, reinterpret_cast<void**> (&a)), kResultOk);
	// DEF_CLASS2 registers no context, so the create function receives nullptr.
	EXPECT_EQ (lastContext, nullptr);
	ASSERT_EQ (factory->createInstance (componentId, IComponent::iid, reinterpret_cast<void**> (&b)), kResultOk);
	ASSERT_TRUE (a && b);
	EXPECT_NE (a, b);
	EXPECT_EQ (liveObjects, 2);
	EXPECT_EQ (a->release (), 0u) << "the caller holds the only reference";
	EXPECT_EQ (b->release (), 0u);

	TUID controllerId = INLINE_UID_FROM_FUID (kControllerUID);
	IEditController* controller = nullptr;
	ASSERT_EQ (factory->createInstance (controllerId, IEditController::iid,
	                                    reinterpret_cast<void**> (&controller)),
	           kResultOk);
	EXPECT_EQ (controller->release (), 0u);
}

// The component is built and then lacks IEditController. The factory must destroy it (liveObjects
// is back to 0) and write nullptr over the 0x1 preset in obj.
TEST_F (Factory, InterfaceTheObjectLacksDestroysItAgain)
{
	TUID componentId = INLINE_UID_FROM_FUID (kComponentUID);
	void* obj = reinterpret_cast<void*> (0x1);
	EXPECT_EQ (factory->createInstance (componentId, IEditController::iid, &obj), kNoInterface);
	EXPECT_EQ (obj, nullptr);
	EXPECT_EQ (liveObjects, 0);
}

// A registered ID whose bytes are laid out as on the other platform must not match, so the
// component ID is built in both layouts and whichever one equals toTUID is taken as native.
TEST_F (Factory, UnknownClassIdsAreRefused)
{
	const uint32 l1 = kComponentUID.getLong1 (), l2 = kComponentUID.getLong2 ();
	const uint32 l3 = kComponentUID.getLong3 (), l4 = kComponentUID.getLong4 ();
	// The same four words in the other platform's layout (COM on Windows,
	// word by word big-endian elsewhere).
	TUID comLayout = {char (l1), char (l1 >> 8), char (l1 >> 16), char (l1 >> 24),
	                  char (l2 >> 16), char (l2 >> 24), char (l2), char (l2 >> 8),
	                  char (l3 >> 24), char (l3 >> 16), char (l3 >> 8), char (l3),
	                  char (l4 >> 24), char (l4 >> 16), char (l4 >> 8), char (l4)};
	TUID bigEndian = {char (l1 >> 24), char (l1 >> 16), char (l1 >> 8), char (l1),
	                  char (l2 >> 24), char (l2 >> 16), char (l2 >> 8), char (l2),
	                  char (l3 >> 24), char (l3 >> 16), char (l3 >> 8), char (l3),
	                  char (l4 >> 24), char (l4 >> 16), char (l4 >> 8), char (l4)};
	const bool comNative = std::memcmp (comLayout, kComponentUID.toTUID (), sizeof (TUID)) == 0;
	// Guards the test itself: if neither layout matched, the foreign bytes might equal the real ID
	// and the refusal check would prove nothing.
	ASSERT_EQ (std::memcmp (comNative ? comLayout : bigEndian, kComponentUID.toTUID (), sizeof (TUID)), 0);
	const char* foreign = comNative ? bigEndian : comLayout;

	TUID zero {};
	for (const char* cid : {foreign, static_cast<const char*> (zero)})
	{
		void* obj = reinterpret_cast<void*> (0x1);
		EXPECT_EQ (factory->createInstance (cid, IComponent::iid, &obj), kNoInterface);
		EXPECT_EQ (obj, nullptr);
	}
	void* obj = reinterpret_cast<void*> (0x1);
	// With a null class ID, obj is still cleared. The next two calls pass obj already holding
	// nullptr, so only their result codes are checked.
	EXPECT_EQ (factory->createInstance (nullptr, IComponent::iid, &obj), kInvalidArgument);
	EXPECT_EQ (obj, nullptr);
	EXPECT_EQ (factory->createInstance (comLayout, nullptr, &obj), kInvalidArgument);
	EXPECT_EQ (factory->createInstance (comLayout, IComponent::iid, nullptr), kInvalidArgument);
	EXPECT_EQ (liveObjects, 0);
}

// Each of the four IDs must give the same object pointer and add a reference, which is released at
// once to keep the fixture's count at one.
TEST_F (Factory, AnswersItsOwnInterfacesOnly)
{
	for (const TUID* iid : {&IPluginFactory::iid.toTUID (), &IPluginFactory2::iid.toTUID (),
	                        &IPluginFactory3::iid.toTUID (), &FUnknown::iid.toTUID ()})
	{
		void* obj = nullptr;
		ASSERT_EQ (factory->queryInterface (*iid, &obj), kResultOk);
		EXPECT_EQ (obj, static_cast<IPluginFactory3*> (gPluginFactory));
		static_cast<FUnknown*> (obj)->release ();
	}
	void* obj = reinterpret_cast<void*> (0x1);
	EXPECT_EQ (factory->queryInterface (IComponent::iid, &obj), kNoInterface);
	EXPECT_EQ (obj, nullptr);
}

// An FObject, so that getRefCount can show how many references the factory holds on it.
class HostContext : public FObject
{
};

TEST (FactoryHostContext, HeldUntilReplacedOrTheFactoryDies)
{
	// owned adopts the new object's first reference without adding one, so each context starts at
	// a count of 1 and reads 2 while the factory holds it.
	IPtr<HostContext> first = owned (new HostContext);
	IPtr<HostContext> second = owned (new HostContext);
	IPluginFactory* factory = GetPluginFactory ();
	IPluginFactory3* f3 = nullptr;
	factory->queryInterface (IPluginFactory3::iid, reinterpret_cast<void**> (&f3));
	EXPECT_EQ (f3->setHostContext (first), kResultOk);
	EXPECT_EQ (first->getRefCount (), 2);
	EXPECT_EQ (f3->setHostContext (second), kResultOk);
	// Replacing the context releases the earlier one back to the test's single reference.
	EXPECT_EQ (first->getRefCount (), 1);
	EXPECT_EQ (second->getRefCount (), 2);
	f3->release ();
	// The queryInterface added a reference, so the two releases bring the factory to zero; its
	// destruction drops the context it held.
	factory->release ();
	EXPECT_EQ (second->getRefCount (), 1);
}

// ---- classes that cannot be made ----

FUnknown* createNothing (void*) { return nullptr; }
FUnknown* createThrowing (void*) { throw std::bad_alloc (); }

// Builds a CPluginFactory directly, bypassing GetPluginFactory and the module's factory. A create
// function that returns nullptr and one that throws std::bad_alloc are both reported as
// kOutOfMemory, with obj cleared.
TEST (FactoryFailures, CreateFunctionsThatFailAnswerOutOfMemory)
{
	PFactoryInfo vendor ("v", "u", "e", PFactoryInfo::kUnicode);
	auto* factory = new CPluginFactory (vendor);
	TUID idA = INLINE_UID (1, 2, 3, 4);
	TUID idB = INLINE_UID (5, 6, 7, 8);
	PClassInfo2 a (idA, 1, "c", "a", 0, "", nullptr, "1", "s");
	PClassInfo2 b (idB, 1, "c", "b", 0, "", nullptr, "1", "s");
	EXPECT_TRUE (factory->registerClass (&a, createNothing));
	EXPECT_TRUE (factory->registerClass (&b, createThrowing));
	// A null record or a null create function is refused, and countClasses stays at the two
	// accepted.
	EXPECT_FALSE (factory->registerClass (nullptr, createNothing));
	EXPECT_FALSE (factory->registerClass (&a, nullptr));
	EXPECT_EQ (factory->countClasses (), 2);
	EXPECT_TRUE (factory->isClassRegistered (FUID::fromTUID (idA)));
	TUID unregistered = INLINE_UID (9, 9, 9, 9);
	EXPECT_FALSE (factory->isClassRegistered (FUID::fromTUID (unregistered)));

	void* obj = reinterpret_cast<void*> (0x1);
	EXPECT_EQ (factory->createInstance (idA, FUnknown::iid, &obj), kOutOfMemory);
	EXPECT_EQ (obj, nullptr);
	EXPECT_EQ (factory->createInstance (idB, FUnknown::iid, &obj), kOutOfMemory);
	EXPECT_EQ (obj, nullptr);
	// A newly constructed CPluginFactory starts at one reference, so this single release deletes
	// it.
	EXPECT_EQ (factory->release (), 0u);
}

} // namespace
