// The shared reference signal and schedule through the bundle, compared with
// an independent instance of the processor linked into this test, and
// written out for the other hosts' checks to compare with.
#include "bundle_fixture.h"

#include "reference_render.h"

#include "controller/tamsirelcontroller.h"
#include "processor/tamsirelprocessor.h"

#include <cstdlib>
#include <fstream>

namespace tamsirel_test {
namespace {

using namespace Steinberg;

template <typename Sample>
void writeRaw (const std::vector<Sample>& samples, const std::string& path)
{
	// Little-endian on every machine this runs on (x86-64).
	std::ofstream file (path, std::ios::binary | std::ios::trunc);
	file.write (reinterpret_cast<const char*> (samples.data ()), std::streamsize (samples.size () * sizeof (Sample)));
	ASSERT_TRUE (file.good ()) << path;
}

template <typename Sample>
void checkReference (LoadedBundle& fixture, IPluginFactory& factory, FUnknown* host, const char* fileName)
{
	(void) fixture;
	std::string error;
	hostkit::HostedPlugin bundled;
	ASSERT_TRUE (bundled.create (factory, host, error)) << error;
	const auto fromBundle = renderReference<Sample> (bundled);
	bundled.shutdown ();

	hostkit::HostedPlugin linked;
	ASSERT_TRUE (linked.adopt (mirvant::TamsirelProcessor::createInstance (nullptr),
	                           mirvant::TamsirelController::createInstance (nullptr), host, error))
	    << error;
	const auto fromLinked = renderReference<Sample> (linked);
	linked.shutdown ();

	ASSERT_EQ (fromBundle.size (), size_t (2 * kReferenceBlocks * kReferenceBlockSize));
	EXPECT_TRUE (fromBundle == fromLinked) << "the bundle and the linked processor differ";

	// Written only when asked for, so that parallel runs never share a file.
	if (const char* dir = std::getenv ("TAMSIREL_REFERENCE_DIR"))
		writeRaw (fromBundle, std::string (dir) + "/" + fileName);
}

TEST_F (LoadedBundle, ReferenceOutput32BitMatchesTheLinkedProcessor)
{
	checkReference<float> (*this, *factory, &host, "reference-48k-f32.raw");
}

TEST_F (LoadedBundle, ReferenceOutput64BitMatchesTheLinkedProcessor)
{
	checkReference<double> (*this, *factory, &host, "reference-48k-f64.raw");
}

} // namespace
} // namespace tamsirel_test
