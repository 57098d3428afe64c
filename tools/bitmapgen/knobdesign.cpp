/*
 * Computes the pointer angle for each strip frame and holds the table of the eight knobs the art
 * draws. frameAngle spreads the frames evenly over the sweep. entryAngle turns a list entry into a
 * frame through editor::knobFrame, so the strip and the scale share one angle. The table is built
 * on the first call to knobScales. Both lookups search it in order and return pointers into it,
 * which stay valid for the rest of the run, or null when nothing matches.
 */
#include "knobdesign.h"

#include "editor/frames.h"
#include "controller/valuetexts.h"

#include <iterator>

namespace mirvant::art {

double frameAngle (int frame, int frameCount)
{
	// With one frame, or none, every frame points at the start, which also avoids dividing by
	// zero.
	if (frameCount <= 1)
		return kSweepStart;
	// For 31 frames, frame 15 gives -150 + 300 × 15 / 30 = 0, straight up, and frame 30 gives 150.
	return kSweepStart + kSweep * frame / (frameCount - 1);
}

double entryAngle (int index, int maxIndex, int frameCount)
{
	// The frame comes from the editor's own frame choice for this entry.
	return frameAngle (editor::knobFrame (index, 0.0, maxIndex, frameCount), frameCount);
}

namespace {

// The scales print the very texts the controller shows for each entry; they
// are plain ASCII, so each UTF-16 unit narrows to one character.
template <std::size_t count>
std::vector<std::string> textsOf (const Steinberg::Vst::TChar* const (&texts)[count])
{
	std::vector<std::string> result;
	for (const Steinberg::Vst::TChar* text : texts)
	{
		std::string narrow;
		// Each unit is cast to char on its own, up to the terminating zero.
		for (; *text; ++text)
			narrow += static_cast<char> (*text);
		result.push_back (narrow);
	}
	return result;
}

constexpr Rgb kWhitePointer = hexColour (0xF4F4F0);
constexpr Rgb kDarkPointer = hexColour (0x18181A);

} // namespace

const std::vector<KnobScale>& knobScales ()
{
	// Parameter IDs as the description's control tags name them.
	static const std::vector<KnobScale> scales = {
		{9, "SUB", "dB", textsOf (kBandGainStrings), {0, 5, 10, 15, 20}, "TMSL_knob_black.png",
		 hexColour (0x2C2D30), kWhitePointer},
		{8, "40", "dB", textsOf (kBandGainStrings), {0, 5, 10, 15, 20}, "TMSL_knob_blue.png", hexColour (0x2F6AC4),
		 kWhitePointer},
		{7, "160", "dB", textsOf (kBandGainStrings), {0, 5, 10, 15, 20}, "TMSL_knob_green.png",
		 hexColour (0x2E9A4C), kWhitePointer},
		{6, "650", "dB", textsOf (kBandGainStrings), {0, 5, 10, 15, 20}, "TMSL_knob_magenta.png",
		 hexColour (0xB8338F), kWhitePointer},
		{5, "2k5", "dB", textsOf (kBandGainStrings), {0, 5, 10, 15, 20}, "TMSL_knob_orange.png",
		 hexColour (0xE06A22), kWhitePointer},
		{4, "YSEL", "dB", textsOf (kYselGainStrings), {0, 5, 10, 15, 20}, "TMSL_knob_yellow.png",
		 hexColour (0xE3BC26), kDarkPointer},
		{3, "YSEL FREQ", "Hz", textsOf (kYselFreqStrings), {0, 1, 2, 3, 4, 5, 6}, "TMSL_knob_ysel.png",
		 hexColour (0x9CA3AC), kDarkPointer},
		{2, "INPUT", "dB", textsOf (kInputAttenStrings), {0, 10, 20}, "TMSL_knob_white.png", hexColour (0xE6E5E0),
		 kDarkPointer},
	};
	return scales;
}

const KnobScale* knobScale (std::int32_t parameterId)
{
	// The first entry with the parameter wins.
	for (const auto& scale : knobScales ())
		if (scale.parameterId == parameterId)
			return &scale;
	return nullptr;
}

const KnobScale* knobScaleForBitmap (const std::string& bitmap)
{
	for (const auto& scale : knobScales ())
		if (bitmap == scale.bitmap)
			return &scale;
	return nullptr;
}

} // namespace mirvant::art
