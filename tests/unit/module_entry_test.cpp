// The Linux module entry: entries nest, an exit without an entry is refused,
// and the module's services start with the first entry and stop with the last exit.
#include "vst3extra/moduleentry.h"
#include "vst3extra/moduleservices.h"

#include <gtest/gtest.h>

// The services of a module that links vst3extra, here counted.
namespace {
int starts = 0;
int stops = 0;
void* startedWith = nullptr;
bool refuseStart = false;
} // namespace

namespace vst3extra {
bool startModuleServices (void* moduleHandle)
{
	++starts;
	startedWith = moduleHandle;
	return !refuseStart;
}
void stopModuleServices () { ++stops; }
} // namespace vst3extra

namespace {

TEST (ModuleEntry, EntriesNestAndExitsMatchThem)
{
	ASSERT_EQ (vst3extra::moduleEntryCount (), 0);
	EXPECT_FALSE (ModuleExit ()) << "no entry to match";
	EXPECT_EQ (vst3extra::moduleEntryCount (), 0);

	int handle = 0;
	EXPECT_TRUE (ModuleEntry (&handle));
	EXPECT_TRUE (ModuleEntry (nullptr));
	EXPECT_EQ (vst3extra::moduleEntryCount (), 2);
	EXPECT_TRUE (ModuleExit ());
	EXPECT_EQ (vst3extra::moduleEntryCount (), 1);
	EXPECT_TRUE (ModuleExit ());
	EXPECT_EQ (vst3extra::moduleEntryCount (), 0);
	EXPECT_FALSE (ModuleExit ());

	EXPECT_TRUE (ModuleEntry (&handle)) << "the module can be entered again";
	EXPECT_TRUE (ModuleExit ());
}

TEST (ModuleEntry, ServicesStartOnTheFirstEntryAndStopOnTheLastExit)
{
	ASSERT_EQ (vst3extra::moduleEntryCount (), 0);
	starts = stops = 0;
	int handle = 0;
	EXPECT_TRUE (ModuleEntry (&handle));
	EXPECT_TRUE (ModuleEntry (nullptr));
	EXPECT_EQ (starts, 1);
	EXPECT_EQ (startedWith, &handle);
	EXPECT_TRUE (ModuleExit ());
	EXPECT_EQ (stops, 0);
	EXPECT_TRUE (ModuleExit ());
	EXPECT_EQ (stops, 1);
	EXPECT_FALSE (ModuleExit ());
	EXPECT_EQ (stops, 1);

	refuseStart = true;
	EXPECT_FALSE (ModuleEntry (&handle)) << "services that cannot start keep the module closed";
	EXPECT_EQ (vst3extra::moduleEntryCount (), 0);
	EXPECT_FALSE (ModuleExit ());
	EXPECT_EQ (stops, 1);
	refuseStart = false;
}

} // namespace
