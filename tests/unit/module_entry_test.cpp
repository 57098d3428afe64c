// The Linux module entry: entries nest, and an exit without an entry is refused.
#include "vst3extra/moduleentry.h"

#include <gtest/gtest.h>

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

} // namespace
