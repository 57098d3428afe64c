// The factory as a host first meets it through the loaded module: the vendor
// and class records byte for byte, one factory while it is held, creation of
// the classes by ID in the platform's own byte order. Built for every
// platform's host test.
#include "bundle_fixture.h"

#include "tamsirelids.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <cstring>

namespace tamsirel_test {
namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;

// The class IDs in the two layouts modules use: the four words big-endian
// (Linux, macOS) and the Windows GUID (COM) layout.
const uint8 kProcessorBigEndian[16] = {0x12, 0x0C, 0x7E, 0x32, 0x45, 0xDD, 0x59, 0x16,
                                       0xAC, 0xD2, 0xE8, 0xE6, 0xAD, 0x51, 0xE8, 0xFD};
const uint8 kControllerBigEndian[16] = {0x8C, 0x7D, 0xCF, 0xBF, 0x6D, 0x83, 0x56, 0xF0,
                                        0x8C, 0xBC, 0x5C, 0xB2, 0x55, 0xC3, 0xD7, 0xE0};
const uint8 kProcessorCom[16] = {0x32, 0x7E, 0x0C, 0x12, 0xDD, 0x45, 0x16, 0x59,
                                 0xAC, 0xD2, 0xE8, 0xE6, 0xAD, 0x51, 0xE8, 0xFD};
const uint8 kControllerCom[16] = {0xBF, 0xCF, 0x7D, 0x8C, 0x83, 0x6D, 0xF0, 0x56,
                                  0x8C, 0xBC, 0x5C, 0xB2, 0x55, 0xC3, 0xD7, 0xE0};
// The module under test answers its own platform's layout and must match
// nothing given in the other.
#if defined(_WIN32)
const auto& kProcessorBytes = kProcessorCom;
const auto& kControllerBytes = kControllerCom;
const auto& kProcessorForeignBytes = kProcessorBigEndian;
const auto& kControllerForeignBytes = kControllerBigEndian;
#else
// On other platforms the big-endian words are the native layout and the COM layout is the foreign
// one.
const auto& kProcessorBytes = kProcessorBigEndian;
const auto& kControllerBytes = kControllerBigEndian;
const auto& kProcessorForeignBytes = kProcessorCom;
const auto& kControllerForeignBytes = kControllerCom;
#endif

// Passes the 16 ID bytes as the char pointer that createInstance takes.
const char* asId (const uint8 (&bytes)[16]) { return reinterpret_cast<const char*> (bytes); }

// A text field of fixed width: the text, then zeros to the end.
template <size_t N, typename Char>
void fill (Char (&field)[N], const char* text)
{
	// Zeroing the whole field first makes the bytes after the text match a zero-initialised record
	// under memcmp.
	for (size_t i = 0; i < N; ++i)
		field[i] = 0;
	// Copies at most N characters. A text of N or more leaves no terminator; with N = 4, "abcdef"
	// gives "abcd". The cast widens each char for the char16 fields of PClassInfoW.
	for (size_t i = 0; text[i] && i < N; ++i)
		field[i] = static_cast<Char> (text[i]);
}

// The ID is held by reference, so each record points at the array chosen for this platform.
struct ClassRecord
{
	const uint8 (&cid)[16];
	const char* category;
	const char* name;
	uint32 flags;
	const char* subCategories;
};

// The order must match the factory's class indexes: 0 is the processor, 1 the controller.
const ClassRecord kRecords[] = {
    {kProcessorBytes, "Audio Module Class", "Tamsirel", 1, "Fx"},
    {kControllerBytes, "Component Controller Class", "TamsirelController", 0, ""},
};

// Builds the expected PClassInfo2 from a zeroed record, so every padding byte and unused character
// is zero.
PClassInfo2 expectedRecord (const ClassRecord& r)
{
	PClassInfo2 info {};
	std::memcpy (info.cid, r.cid, 16);
	// 0x7FFFFFFF is the SDK's kManyInstances cardinality.
	info.cardinality = 0x7FFFFFFF;
	fill (info.category, r.category);
	fill (info.name, r.name);
	info.classFlags = r.flags;
	fill (info.subCategories, r.subCategories);
	fill (info.version, "1.0.1.1");
	fill (info.sdkVersion, "VST 3.7.9");
	return info;
}

TEST_F (LoadedBundle, VendorRecordByteForByte)
{
	PFactoryInfo expected {};
	fill (expected.vendor, "mirvant");
	fill (expected.url, mirvant::kVendorUrl);
	fill (expected.email, mirvant::kVendorEmail);
	expected.flags = 16;
	PFactoryInfo info;
	// Filling with 0xAA makes any byte the factory leaves unwritten fail the memcmp instead of
	// matching zeros by chance.
	std::memset (static_cast<void*> (&info), 0xAA, sizeof info);
	ASSERT_EQ (factory->getFactoryInfo (&info), kResultOk);
	EXPECT_EQ (std::memcmp (&info, &expected, sizeof info), 0)
	    << info.vendor << " | " << info.url << " | " << info.email << " | " << info.flags;
	// The email field must carry the "mailto:" prefix.
	EXPECT_EQ (std::strncmp (info.email, "mailto:", 7), 0);
}

TEST_F (LoadedBundle, ClassRecordsByteForByte)
{
	IPluginFactory3* face = nullptr;
	ASSERT_EQ (factory->queryInterface (IPluginFactory3::iid, reinterpret_cast<void**> (&face)), kResultOk);
	// owned takes over the reference queryInterface added, so it is released at the end of the
	// test.
	IPtr<IPluginFactory3> factory3 = owned (face);
	ASSERT_EQ (factory->countClasses (), 2);
	for (int32 i = 0; i < 2; ++i)
	{
		SCOPED_TRACE (kRecords[i].name);
		const PClassInfo2 expected = expectedRecord (kRecords[i]);

		PClassInfo2 info2;
		std::memset (static_cast<void*> (&info2), 0xAA, sizeof info2);
		ASSERT_EQ (factory3->getClassInfo2 (i, &info2), kResultOk);
		EXPECT_EQ (std::memcmp (&info2, &expected, sizeof info2), 0);

		PClassInfo info;
		std::memset (static_cast<void*> (&info), 0xAA, sizeof info);
		ASSERT_EQ (factory->getClassInfo (i, &info), kResultOk);
		// PClassInfo holds only the ID, cardinality, category and name. These are copied from the
		// same expected record so both views agree.
		PClassInfo expected1 {};
		std::memcpy (expected1.cid, expected.cid, 16);
		expected1.cardinality = expected.cardinality;
		std::memcpy (expected1.category, expected.category, sizeof expected1.category);
		std::memcpy (expected1.name, expected.name, sizeof expected1.name);
		EXPECT_EQ (std::memcmp (&info, &expected1, sizeof info), 0);

		PClassInfoW infoW;
		std::memset (static_cast<void*> (&infoW), 0xAA, sizeof infoW);
		ASSERT_EQ (factory3->getClassInfoUnicode (i, &infoW), kResultOk);
		// The Unicode record carries the same texts as PClassInfo2, widened to char16.
		PClassInfoW expectedW {};
		std::memcpy (expectedW.cid, expected.cid, 16);
		expectedW.cardinality = expected.cardinality;
		fill (expectedW.category, kRecords[i].category);
		fill (expectedW.name, kRecords[i].name);
		expectedW.classFlags = kRecords[i].flags;
		fill (expectedW.subCategories, kRecords[i].subCategories);
		fill (expectedW.version, "1.0.1.1");
		fill (expectedW.sdkVersion, "VST 3.7.9");
		EXPECT_EQ (std::memcmp (&infoW, &expectedW, sizeof infoW), 0);
	}
}

TEST_F (LoadedBundle, OneFactoryWhileHeldANewOneAfterFullRelease)
{
	// A second request while the fixture holds the factory must return the same object with one
	// more reference. That release brings the count back to 1.
	IPluginFactory* again = module.factory ();
	EXPECT_EQ (again, factory.get ());
	EXPECT_EQ (again->release (), 1u) << "the fixture's reference remains";

	PClassInfo before {};
	factory->getClassInfo (0, &before);
	IPluginFactory* last = factory.get ();
	// The extra reference lets the final release be observed once the fixture's pointer is
	// dropped: a count of 0 means the factory was destroyed.
	last->addRef ();
	factory = nullptr;
	EXPECT_EQ (last->release (), 0u);
	// A factory made after the full release must describe the classes exactly as before.
	factory = owned (module.factory ());
	ASSERT_TRUE (factory);
	EXPECT_EQ (factory->countClasses (), 2);
	PClassInfo after {};
	factory->getClassInfo (0, &after);
	EXPECT_EQ (std::memcmp (&before, &after, sizeof before), 0);
}

TEST_F (LoadedBundle, CreatesEachClassByIdAndInterface)
{
	const struct
	{
		const char* cid;
		const TUID* iid;
		tresult result;
	} cases[] = {
	    {asId (kProcessorBytes), &IComponent::iid.toTUID (), kResultOk},
	    {asId (kProcessorBytes), &IAudioProcessor::iid.toTUID (), kResultOk},
	    {asId (kControllerBytes), &IEditController::iid.toTUID (), kResultOk},
	    {asId (kProcessorBytes), &IEditController::iid.toTUID (), kNoInterface},
	    {asId (kControllerBytes), &IComponent::iid.toTUID (), kNoInterface},
	    {asId (kProcessorForeignBytes), &IComponent::iid.toTUID (), kNoInterface},
	    {asId (kControllerForeignBytes), &IEditController::iid.toTUID (), kNoInterface},
	};
	for (const auto& c : cases)
	{
		FUnknown* first = nullptr;
		FUnknown* second = nullptr;
		// Each case is requested twice, so a success can be checked for a distinct object each
		// time.
		EXPECT_EQ (factory->createInstance (c.cid, *c.iid, reinterpret_cast<void**> (&first)), c.result);
		EXPECT_EQ (factory->createInstance (c.cid, *c.iid, reinterpret_cast<void**> (&second)), c.result);
		if (c.result != kResultOk)
		{
			// A refused request must leave the out-pointer null.
			EXPECT_EQ (first, nullptr);
			continue;
		}
		ASSERT_TRUE (first && second);
		EXPECT_NE (first, second) << "every request makes a new object";
		EXPECT_EQ (first->release (), 0u) << "the caller holds the only reference";
		EXPECT_EQ (second->release (), 0u);
	}
	// The out-pointer is seeded non-null so the test can see the factory clear it.
	void* obj = reinterpret_cast<void*> (0x1);
	EXPECT_NE (factory->createInstance (nullptr, IComponent::iid, &obj), kResultOk);
	EXPECT_EQ (obj, nullptr);
}

} // namespace
} // namespace tamsirel_test
