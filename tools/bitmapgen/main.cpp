// Draws the editor's ten bitmaps into a folder:
//   tamsirel_bitmapgen <description> <font folder> <output folder>
#include "editorart.h"
#include "pngwriter.h"

#include <cstdio>

int main (int argc, char** argv)
{
	using namespace mirvant::art;
	// A wrong argument count exits with 2, before anything is read.
	if (argc != 4)
	{
		std::fprintf (stderr, "usage: %s <TMSL_editor.uidesc> <font folder> <output folder>\n", argv[0]);
		return 2;
	}
	std::string error;
	auto layout = editorLayoutFromFile (argv[1], error);
	// A description that cannot be used exits with 1 before the fonts are loaded.
	if (!layout)
	{
		std::fprintf (stderr, "%s\n", error.c_str ());
		return 1;
	}
	Fonts fonts (argv[2]);
	int failures = 0;
	for (const std::string& name : artFileNames (*layout))
	{
		cairo_surface_t* image = drawArt (*layout, name, fonts);
		const std::string path = std::string (argv[3]) + "/" + name;
		// A name with no drawer, which gives null, counts as a failure, as does a failed write.
		// The loop still goes on to the remaining names.
		if (!image || !writeRgbaPng (image, path))
		{
			std::fprintf (stderr, "cannot draw or write %s\n", path.c_str ());
			++failures;
		}
		if (image)
			cairo_surface_destroy (image);
	}
	// The exit status is 1 if any image failed.
	return failures == 0 ? 0 : 1;
}
