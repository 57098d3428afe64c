// Checks that a picture of the whole editor shows every knob and the switch
// at the frame of its index, scaled (the frame rule written out here, the
// expected pixels computed by expectedimage.h).
#pragma once

#include "editorlayouttable.h"
#include "expectedimage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <string>

namespace edtest {

// Whether the picture shows every control at its frame; `report` says where not.
inline bool framesMatch (const Capture& screen, double scale, const std::map<std::uint32_t, int>& indexes,
                         const std::string& resources, std::string& report)
{
	std::ostringstream out;
	bool match = true;
	if (screen.width <= 0)
	{
		report = "no picture";
		return false;
	}
	for (const auto& c : kControls)
	{
		const int index = indexes.at (c.id);
		const int frame = expectedFrameIndex (c, index);
		const Place place = placeOf (c, scale);
		if (place.x + place.width > screen.width || place.y + place.height > screen.height)
		{
			report = std::string (c.name) + " lies outside the picture";
			return false;
		}
		std::vector<int> coverage;
		const Capture expected = expectedFrame (resources + "/" + c.bitmap, frame, static_cast<int> (c.size),
		                                        place.width, place.height, &coverage);
		if (expected.width != place.width)
		{
			report = std::string (c.bitmap) + " could not be read";
			return false;
		}
		// Only where the bitmap hides the background; the menu covers the
		// switch's lowest part.
		if (c.frames == 2)
			for (int y = std::max (0, pixelOf (kMenuY - c.y, scale) - 1); y < place.height; ++y)
				for (int x = 0; x < place.width; ++x)
					coverage[static_cast<std::size_t> (y) * place.width + x] = 0;
		const long opaque = std::count (coverage.begin (), coverage.end (), 255);
		if (opaque <= place.width * place.height / 5)
		{
			report = std::string (c.name) + ": too little of the bitmap is opaque to compare";
			return false;
		}
		const Difference d = compare (screen, place.x, place.y, expected, &coverage);
		if (d.largest > 8 || d.mean >= 1.0)
		{
			match = false;
			out << c.name << " index " << index << " frame " << frame << ": largest difference " << d.largest
			    << ", mean " << d.mean << "; ";
		}
	}
	report = out.str ();
	return match;
}

// The editor draws from its own connection, in its own time: looks again
// (running the host's loop in between) until the picture matches or about
// three seconds have gone by, and then fails with what differs.
inline void expectFramesSoon (const std::function<Capture ()>& grab, const std::function<void ()>& wait,
                              double scale, const std::map<std::uint32_t, int>& indexes,
                              const std::string& resources, const std::string& what)
{
	std::string report;
	for (int attempt = 0; attempt < 60; ++attempt)
	{
		if (framesMatch (grab (), scale, indexes, resources, report))
			return;
		wait ();
	}
	ADD_FAILURE () << what << ": " << report;
}

} // namespace edtest
