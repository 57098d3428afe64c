// The Linux module's side of the exchange with the Windows module: it writes
// its saved session and its parameter transcript first, and reads the
// Windows module's saved session after the Windows test host has run.
#include "bundle_fixture.h"
#include "exchange.h"

namespace tamsirel_test {
namespace {

using namespace Steinberg;

TEST_F (LoadedBundle, WritesItsRecordsForTheWindowsModule)
{
	ASSERT_FALSE (exchangePath (kLinuxStateFile).empty ()) << "TAMSIREL_EXCHANGE_DIR is not set";
	hostkit::HostedPlugin plugin;
	createPlugin (plugin);
	const auto state = stateAfterSession (plugin);
	ASSERT_EQ (state.size (), 76u);
	EXPECT_TRUE (writeBytes (exchangePath (kLinuxStateFile), asString (state)));
	EXPECT_TRUE (writeBytes (exchangePath (kLinuxTranscriptFile), parameterTranscript (*plugin.controller)));
	plugin.shutdown ();

	hostkit::HostedPlugin processor;
	createPlugin (processor);
	EXPECT_TRUE (writeBytes (exchangePath (kLinuxProcessorFile), processorTranscript (processor)));
	processor.shutdown ();
}

TEST_F (LoadedBundle, ReadsTheWindowsModulesRecord)
{
	std::string fromWindows;
	ASSERT_TRUE (readBytes (exchangePath (kWindowsStateFile), fromWindows)) << "the Windows test host wrote none";
	ASSERT_EQ (fromWindows.size (), 76u);

	hostkit::HostedPlugin own;
	createPlugin (own);
	EXPECT_EQ (asString (stateAfterSession (own)), fromWindows) << "the same session saves other bytes";
	own.shutdown ();

	hostkit::HostedPlugin plugin;
	createPlugin (plugin);
	expectRestoresTheSession (plugin, fromWindows);
	plugin.shutdown ();
}

} // namespace
} // namespace tamsirel_test
