#include "numbertext.h"

#include <cstdio>
#include <string>

namespace mirvant {

// The SDK reads such a text with each platform's own scanf and differs by
// platform: on Windows a text without a number ("On") counts as read while
// the value stays unwritten, and on Linux malformed UTF-16 throws. Here the
// rule of the Linux build holds everywhere.
bool readNumberText (const Steinberg::Vst::TChar* text, double& value)
{
	if (!text)
		return false;
	std::string ascii;
	bool asciiEnded = false;
	for (const Steinberg::Vst::TChar* at = text; *at; ++at)
	{
		const auto unit = static_cast<char32_t> (*at);
		if (unit >= 0xD800 && unit <= 0xDBFF)
		{
			const auto next = static_cast<char32_t> (at[1]);
			if (next < 0xDC00 || next > 0xDFFF)
				return false;
			++at;
		}
		else if (unit >= 0xDC00 && unit <= 0xDFFF)
		{
			return false;
		}
		// No number goes on past a character outside ASCII.
		if (unit >= 0x80)
			asciiEnded = true;
		if (!asciiEnded)
			ascii.push_back (static_cast<char> (unit));
	}
	double read = 0;
	if (std::sscanf (ascii.c_str (), "%lf", &read) != 1)
		return false;
	value = read;
	return true;
}

} // namespace mirvant
