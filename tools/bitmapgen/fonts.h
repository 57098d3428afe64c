// Liberation Sans, loaded straight from its files through FreeType, with
// fixed rendering options: the art must not change with the machine's font
// configuration.
#pragma once

#include <cairo.h>

#include <string>

namespace mirvant::art {

enum class Weight
{
	Regular,
	Bold,
};

class Fonts
{
public:
	// The folder holding LiberationSans-Regular.ttf and LiberationSans-Bold.ttf.
	explicit Fonts (const std::string& folder);
	~Fonts ();
	Fonts (const Fonts&) = delete;
	Fonts& operator= (const Fonts&) = delete;

	// Selects the face and size on cr, with grey antialiasing and no hinting.
	void use (cairo_t* cr, Weight weight, double size) const;

private:
	struct Faces;
	Faces* faces;
};

} // namespace mirvant::art
