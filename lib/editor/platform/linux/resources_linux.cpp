#include "editor/resources.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace mirvant::editor {

namespace {

// No resource of the editor comes near this; a larger file is not ours.
constexpr off_t kMaxResourceBytes = 64 * 1024 * 1024;

std::string parentFolder (const std::string& path)
{
	const auto slash = path.find_last_of ('/');
	return slash == std::string::npos || slash == 0 ? std::string () : path.substr (0, slash);
}

std::string moduleFile ()
{
	Dl_info info {};
	// The address of a function of this library names the module it was linked into.
	if (dladdr (reinterpret_cast<void*> (&resourceFolder), &info) == 0 || !info.dli_fname)
		return {};
	char resolved[PATH_MAX];
	if (realpath (info.dli_fname, resolved))
		return resolved;
	return info.dli_fname;
}

class FileDescriptor
{
public:
	explicit FileDescriptor (int descriptor) : fd (descriptor) {}
	~FileDescriptor ()
	{
		if (fd >= 0)
			close (fd);
	}
	FileDescriptor (const FileDescriptor&) = delete;
	FileDescriptor& operator= (const FileDescriptor&) = delete;
	int get () const { return fd; }

private:
	int fd;
};

} // namespace

std::string resourceFolder ()
{
	// <bundle>/Contents/x86_64-linux/<module>.so -> <bundle>/Contents/Resources
	const std::string contents = parentFolder (parentFolder (moduleFile ()));
	return contents.empty () ? std::string () : contents + "/Resources";
}

std::string resourcePath (const std::string& name)
{
	if (!name.empty () && name.front () == '/')
		return name;
	const std::string folder = resourceFolder ();
	return folder.empty () || name.empty () ? std::string () : folder + "/" + name;
}

bool resourceExists (const std::string& name)
{
	const std::string path = resourcePath (name);
	struct stat status {};
	return !path.empty () && stat (path.c_str (), &status) == 0 && S_ISREG (status.st_mode) &&
	       status.st_size <= kMaxResourceBytes;
}

std::optional<std::vector<unsigned char>> loadResource (const std::string& name)
{
	const std::string path = resourcePath (name);
	if (path.empty ())
		return std::nullopt;
	// Non-blocking open: a FIFO put in place of a resource must not hang the UI thread.
	FileDescriptor file (open (path.c_str (), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
	struct stat status {};
	if (file.get () < 0 || fstat (file.get (), &status) != 0 || !S_ISREG (status.st_mode) ||
	    status.st_size > kMaxResourceBytes)
		return std::nullopt;

	std::vector<unsigned char> content (static_cast<std::size_t> (status.st_size));
	std::size_t done = 0;
	while (done < content.size ())
	{
		const ssize_t got = read (file.get (), content.data () + done, content.size () - done);
		if (got < 0)
			return std::nullopt;
		if (got == 0)
			break; // the file shrank while we read it
		done += static_cast<std::size_t> (got);
	}
	content.resize (done);
	return content;
}

} // namespace mirvant::editor
