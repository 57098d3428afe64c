// Checks that a picture of the whole editor shows every knob and the switch
// at the frame of its index, scaled (the frame rule written out here, the
// expected pixels computed by expectedimage.h).
#pragma once

#include "editorlayouttable.h"
#include "expectedimage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace edtest {

inline void expectFrames (const Capture& screen, double scale, const std::map<std::uint32_t, int>& indexes,
                          const std::string& resources, const std::string& what)
{
	ASSERT_GT (screen.width, 0) << what << ": no picture";
	for (const auto& c : kControls)
	{
		const int index = indexes.at (c.id);
		const int frame = expectedFrameIndex (c, index);
		const Place place = placeOf (c, scale);
		ASSERT_LE (place.x + place.width, screen.width);
		ASSERT_LE (place.y + place.height, screen.height);
		std::vector<int> coverage;
		const Capture expected = expectedFrame (resources + "/" + c.bitmap, frame, static_cast<int> (c.size),
		                                        place.width, place.height, &coverage);
		ASSERT_EQ (expected.width, place.width) << c.bitmap;
		// Only where the bitmap hides the background; the menu covers the
		// switch's lowest part.
		if (c.frames == 2)
			for (int y = std::max (0, pixelOf (kMenuY - c.y, scale) - 1); y < place.height; ++y)
				for (int x = 0; x < place.width; ++x)
					coverage[static_cast<std::size_t> (y) * place.width + x] = 0;
		const long opaque = std::count (coverage.begin (), coverage.end (), 255);
		ASSERT_GT (opaque, place.width * place.height / 5) << c.name;
		const Difference d = compare (screen, place.x, place.y, expected, &coverage);
		EXPECT_LE (d.largest, 8) << what << ": " << c.name << " index " << index << " frame " << frame;
		EXPECT_LT (d.mean, 1.0) << what << ": " << c.name << " index " << index << " frame " << frame;
	}
}

} // namespace edtest
