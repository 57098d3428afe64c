// A fuzz target as a plain regression program: every file named on the
// command line, or found in a folder named there, goes once through
// LLVMFuzzerTestOneInput. Built where libFuzzer is not (the ordinary build,
// the Windows module's tests); a failed property aborts, as under libFuzzer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

namespace {

bool runFile (const std::filesystem::path& path)
{
	std::ifstream file (path, std::ios::binary);
	if (!file)
	{
		std::fprintf (stderr, "cannot read %s\n", path.string ().c_str ());
		return false;
	}
	const std::vector<char> bytes ((std::istreambuf_iterator<char> (file)), std::istreambuf_iterator<char> ());
	std::fprintf (stderr, "%s\n", path.string ().c_str ());
	LLVMFuzzerTestOneInput (reinterpret_cast<const std::uint8_t*> (bytes.data ()), bytes.size ());
	return true;
}

} // namespace

int main (int argc, char** argv)
{
	int inputs = 0;
	for (int i = 1; i < argc; ++i)
	{
		const std::filesystem::path path (argv[i]);
		if (std::filesystem::is_directory (path))
		{
			for (const auto& entry : std::filesystem::directory_iterator (path))
				if (entry.is_regular_file ())
				{
					if (!runFile (entry.path ()))
						return 1;
					++inputs;
				}
		}
		else
		{
			if (!runFile (path))
				return 1;
			++inputs;
		}
	}
	std::fprintf (stderr, "%d inputs passed\n", inputs);
	// A corpus that went missing must not pass as an empty success.
	return inputs > 0 ? 0 : 1;
}
