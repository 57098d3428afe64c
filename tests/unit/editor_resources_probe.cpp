// A stand-in plug-in module: the editor library linked into a shared object
// that sits in a bundle, so the resource lookup finds the bundle from the
// module's own file just as it does inside the plug-in.
#include "editor/editorlayout.h"
#include "editor/resources.h"

#include <cstring>
#include <string>

extern "C" __attribute__ ((visibility ("default"))) const char* probeResourceFolder ()
{
	static std::string folder;
	folder = mirvant::editor::resourceFolder ();
	return folder.c_str ();
}

// The resource's size, or -1 when it cannot be loaded; copies at most capacity bytes.
extern "C" __attribute__ ((visibility ("default"))) long probeLoadResource (const char* name, unsigned char* out,
                                                                             unsigned long capacity)
{
	auto content = mirvant::editor::loadResource (name);
	if (!content)
		return -1;
	std::memcpy (out, content->data (), content->size () < capacity ? content->size () : capacity);
	return static_cast<long> (content->size ());
}

// The number of views the editor would build from that description, or -1
// when it shows an empty editor.
extern "C" __attribute__ ((visibility ("default"))) long probeLayoutViews (const char* descriptionName)
{
	auto result = mirvant::editor::loadEditorLayout (descriptionName, "view",
	                                                 [] (std::int32_t id) { return id >= 0 && id <= 9; });
	return result.layout ? static_cast<long> (result.layout->children.size ()) : -1;
}
