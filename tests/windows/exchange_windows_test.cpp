// The Windows module against the Linux module's records: the same parameter
// answers, the same saved bytes read both ways, the fresh record, and the
// shared reference signal processed to the same output in 32 and 64 bit.
#include "bundle_fixture.h"
#include "exchange.h"
#include "reference_render.h"

#include <cmath>

namespace tamsirel_test {
namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;

// The module loaded as for the bundle-level tests, under a name of its own so
// that ctest can run these after the Linux side wrote its records.
class Exchange : public LoadedBundle
{
};

TEST_F (Exchange, ParametersAnswerAsOnLinux)
{
	std::string fromLinux;
	ASSERT_TRUE (readBytes (exchangePath (kLinuxTranscriptFile), fromLinux)) << "the Linux side wrote none";
	hostkit::HostedPlugin plugin;
	createPlugin (plugin);
	EXPECT_EQ (parameterTranscript (*plugin.controller), fromLinux);

	// The titles, list lengths and some texts as hosts show them, in the
	// order the controller registers them.
	const struct
	{
		ParamID id;
		const char* title;
		int32 steps;
		double value;
		const char* text;
	} expected[] = {
	    {2, "InputAtten", 20, 0.0, "-10.0"}, {3, "Ysel Freq", 6, 0.5, "10k"}, {4, "Ysel", 20, 1.0, "10.0"},
	    {5, "2k5", 20, 1.0, "+5.0"},         {6, "650", 20, 0.45, "-0.5"},    {7, "160", 20, 0.5, "0.0"},
	    {8, "40", 20, 0.0, "-5.0"},          {9, "Sub", 20, 0.55, "+0.5"},    {1, "Zoom", 6, 1.0, "200%"},
	    {0, "Bypass", 1, 1.0, "On"},
	};
	ASSERT_EQ (plugin.controller->getParameterCount (), 10);
	for (int32 index = 0; index < 10; ++index)
	{
		const auto& want = expected[index];
		SCOPED_TRACE (want.title);
		ParameterInfo info {};
		ASSERT_EQ (plugin.controller->getParameterInfo (index, info), kResultOk);
		EXPECT_EQ (info.id, want.id);
		EXPECT_EQ (textOf (info.title, 128), want.title);
		EXPECT_EQ (info.stepCount, want.steps);
		String128 text {};
		ASSERT_EQ (plugin.controller->getParamStringByValue (want.id, want.value, text), kResultOk);
		EXPECT_EQ (textOf (text, 128), want.text);
	}
	plugin.shutdown ();
}

TEST_F (Exchange, ProcessorAnswersAsOnLinux)
{
	std::string fromLinux;
	ASSERT_TRUE (readBytes (exchangePath (kLinuxProcessorFile), fromLinux)) << "the Linux side wrote none";
	hostkit::HostedPlugin plugin;
	createPlugin (plugin);
	EXPECT_EQ (processorTranscript (plugin), fromLinux);
	plugin.shutdown ();
}

TEST_F (Exchange, FreshRecordIsTheDefaultBytes)
{
	const unsigned char expected[76] = {
	    0, 0, 0, 0,                                      // not bypassed
	    0, 0, 0, 0, 0, 0, 0,    0,                       // Zoom 0.0
	    0, 0, 0, 0, 0, 0, 0xF0, 0x3F,                    // InputAtten 1.0
	    0, 0, 0, 0, 0, 0, 0,    0,    0, 0, 0, 0, 0, 0, 0, 0, // Ysel Freq, Ysel 0.0
	    0, 0, 0, 0, 0, 0, 0xE0, 0x3F, 0, 0, 0, 0, 0, 0, 0xE0, 0x3F, 0, 0, 0, 0, 0, 0, 0xE0, 0x3F,
	    0, 0, 0, 0, 0, 0, 0xE0, 0x3F, 0, 0, 0, 0, 0, 0, 0xE0, 0x3F, // 2k5, 650, 160, 40, Sub 0.5
	};
	hostkit::HostedPlugin plugin;
	createPlugin (plugin);
	EXPECT_EQ (asString (plugin.saveState ()), std::string (reinterpret_cast<const char*> (expected), 76));
	plugin.shutdown ();
}

TEST_F (Exchange, SavedRecordsReadBothWays)
{
	hostkit::HostedPlugin own;
	createPlugin (own);
	const std::string saved = asString (stateAfterSession (own));
	own.shutdown ();
	ASSERT_EQ (saved.size (), 76u);
	ASSERT_FALSE (exchangePath (kWindowsStateFile).empty ()) << "TAMSIREL_EXCHANGE_DIR is not set";
	EXPECT_TRUE (writeBytes (exchangePath (kWindowsStateFile), saved));

	std::string fromLinux;
	ASSERT_TRUE (readBytes (exchangePath (kLinuxStateFile), fromLinux)) << "the Linux side wrote none";
	EXPECT_EQ (saved, fromLinux) << "the same session saves other bytes";

	hostkit::HostedPlugin plugin;
	createPlugin (plugin);
	expectRestoresTheSession (plugin, fromLinux);
	plugin.shutdown ();
}

template <typename Sample>
void compareWithLinux (hostkit::HostedPlugin& plugin, const char* fileName)
{
	const char* dir = std::getenv ("TAMSIREL_LINUX_REFERENCE_DIR");
	ASSERT_NE (dir, nullptr) << "TAMSIREL_LINUX_REFERENCE_DIR is not set";
	std::string raw;
	ASSERT_TRUE (readBytes (std::string (dir) + "/" + fileName, raw)) << fileName;
	const auto rendered = renderReference<Sample> (plugin);
	ASSERT_EQ (raw.size (), rendered.size () * sizeof (Sample));
	ASSERT_EQ (rendered.size (), size_t (2 * kReferenceBlocks * kReferenceBlockSize));

	size_t differing = 0;
	double largest = 0;
	for (size_t n = 0; n < rendered.size (); ++n)
	{
		Sample linux = 0;
		std::memcpy (&linux, raw.data () + n * sizeof (Sample), sizeof (Sample));
		ASSERT_TRUE (std::isfinite (rendered[n])) << "sample " << n;
		if (rendered[n] != linux)
			++differing;
		largest = std::max (largest, std::fabs (double (rendered[n]) - double (linux)));
	}
	// Both builds run the same code with the same compiler; only the C
	// libraries' sin, tan, exp and pow used in the filter design may round
	// differently, far below what a 32-bit sample can show.
	EXPECT_LE (largest, 1e-12) << differing << " of " << rendered.size () << " samples differ";
	std::printf ("%s: %zu of %zu samples differ from Linux, largest difference %.3g\n", fileName, differing,
	             rendered.size (), largest);
}

TEST_F (Exchange, ProcessesTheReferenceAsLinuxIn32Bit)
{
	hostkit::HostedPlugin plugin;
	createPlugin (plugin);
	compareWithLinux<float> (plugin, "reference-48k-f32.raw");
	plugin.shutdown ();
}

TEST_F (Exchange, ProcessesTheReferenceAsLinuxIn64Bit)
{
	hostkit::HostedPlugin plugin;
	createPlugin (plugin);
	compareWithLinux<double> (plugin, "reference-48k-f64.raw");
	plugin.shutdown ();
}

} // namespace
} // namespace tamsirel_test
