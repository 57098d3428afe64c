// The frame a knob or switch shows for its value.
#include "editor/frames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using mirvant::editor::knobFrame;
using mirvant::editor::onOffFrame;

namespace {

// Asks for the frame at each whole value from 0 to steps, on a range of 0 to steps, which gives
// steps + 1 frames.
std::vector<int> framesForSteps (int steps, int frameCount)
{
	std::vector<int> frames;
	for (int index = 0; index <= steps; ++index)
		frames.push_back (knobFrame (index, 0.0, steps, frameCount));
	return frames;
}

TEST (EditorFrames, TwentyOneStepKnobsOn105Frames)
{
	// Each expected frame equals index × 104 / 20 rounded down. Index 1 gives 5.2, so 5; index 5
	// gives 26; index 20 gives the last frame, 104.
	const std::vector<int> expected = {0,  5,  10, 15, 20, 26, 31, 36, 41, 46, 52,
	                                   57, 62, 67, 72, 78, 83, 88, 93, 98, 104};
	EXPECT_EQ (framesForSteps (20, 105), expected);
	// Rows 5200 to 5299 of the "650" strip at the default index 10.
	EXPECT_EQ (knobFrame (10, 0, 20, 105) * 100, 5200);
}

TEST (EditorFrames, YselFreqKnobOn35Frames)
{
	// Likewise index × 34 / 6 rounded down; index 4 gives 22.67, so 22.
	EXPECT_EQ (framesForSteps (6, 35), (std::vector<int> {0, 5, 11, 17, 22, 28, 34}));
}

TEST (EditorFrames, ValuesOutsideTheRangeStayInTheStrip)
{
	const double nan = std::numeric_limits<double>::quiet_NaN ();
	const double inf = std::numeric_limits<double>::infinity ();
	// Values outside the range clamp to the first or last frame. A NaN value gives frame 0, and
	// +inf gives the last frame.
	EXPECT_EQ (knobFrame (-1, 0, 20, 105), 0);
	EXPECT_EQ (knobFrame (21, 0, 20, 105), 104);
	EXPECT_EQ (knobFrame (nan, 0, 20, 105), 0);
	EXPECT_EQ (knobFrame (inf, 0, 20, 105), 104);
	EXPECT_EQ (knobFrame (5, -inf, 20, 105), 0);
	// An empty, NaN or reversed range gives frame 0, as does a frame count of 1 or less.
	EXPECT_EQ (knobFrame (5, 0, 0, 105), 0);   // empty range
	EXPECT_EQ (knobFrame (5, 0, nan, 105), 0);
	EXPECT_EQ (knobFrame (5, 20, 0, 105), 0);  // reversed range
	EXPECT_EQ (knobFrame (5, 0, 20, 1), 0);
	EXPECT_EQ (knobFrame (5, 0, 20, 0), 0);
	EXPECT_EQ (knobFrame (5, 0, 20, -3), 0);
	// The largest value below the maximum gives 103, so only the maximum itself reaches frame 104.
	EXPECT_EQ (knobFrame (std::nextafter (20.0, 0.0), 0, 20, 105), 103);
}

TEST (EditorFrames, BypassShowsTheLowerFrameOnlyAtItsMaximum)
{
	// Only a value at the maximum selects frame 1; 0.99 and NaN both stay at frame 0.
	EXPECT_EQ (onOffFrame (0.0, 1.0), 0);
	EXPECT_EQ (onOffFrame (0.99, 1.0), 0);
	EXPECT_EQ (onOffFrame (1.0, 1.0), 1);
	EXPECT_EQ (onOffFrame (std::numeric_limits<double>::quiet_NaN (), 1.0), 0);
}

} // namespace
