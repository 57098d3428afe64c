#include "fonts.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>

namespace mirvant::art {

struct Fonts::Faces
{
	FT_Library library = nullptr;
	FT_Face ftFaces[2] = {nullptr, nullptr};
	cairo_font_face_t* cairoFaces[2] = {nullptr, nullptr};
};

namespace {

const char* const kFiles[2] = {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf"};

[[noreturn]] void fail (const std::string& what)
{
	std::fprintf (stderr, "bitmap generator: %s\n", what.c_str ());
	std::exit (1);
}

} // namespace

Fonts::Fonts (const std::string& folder) : faces (new Faces)
{
	if (FT_Init_FreeType (&faces->library) != 0)
		fail ("FreeType does not start");
	for (int i = 0; i < 2; ++i)
	{
		const std::string path = folder + "/" + kFiles[i];
		if (FT_New_Face (faces->library, path.c_str (), 0, &faces->ftFaces[i]) != 0)
			fail ("cannot load " + path);
		faces->cairoFaces[i] = cairo_ft_font_face_create_for_ft_face (faces->ftFaces[i], 0);
		// cairo may keep the face in its caches after we let go: it frees the
		// FreeType face when it finally drops it.
		static const cairo_user_data_key_t key {};
		cairo_font_face_set_user_data (faces->cairoFaces[i], &key, faces->ftFaces[i],
		                               [] (void* face) { FT_Done_Face (static_cast<FT_Face> (face)); });
	}
}

Fonts::~Fonts ()
{
	for (int i = 0; i < 2; ++i)
		cairo_font_face_destroy (faces->cairoFaces[i]);
	// The FreeType library stays: faces cairo still caches live in it until exit.
	delete faces;
}

void Fonts::use (cairo_t* cr, Weight weight, double size) const
{
	cairo_set_font_face (cr, faces->cairoFaces[weight == Weight::Bold ? 1 : 0]);
	cairo_set_font_size (cr, size);
	cairo_font_options_t* options = cairo_font_options_create ();
	cairo_font_options_set_antialias (options, CAIRO_ANTIALIAS_GRAY);
	cairo_font_options_set_hint_style (options, CAIRO_HINT_STYLE_NONE);
	cairo_font_options_set_hint_metrics (options, CAIRO_HINT_METRICS_OFF);
	cairo_set_font_options (cr, options);
	cairo_font_options_destroy (options);
}

} // namespace mirvant::art
