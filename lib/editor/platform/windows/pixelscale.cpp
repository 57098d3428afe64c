/*
 * Scales by area in two separable passes: spans lists, for each destination column and row, the
 * first covered source pixel and each pixel's coverage divided by the step. One pass blends every
 * source row across into floats, the other blends those rows down and rounds to bytes. All four
 * channels are treated alike.
 */
#include "editor/platform/windows/pixelscale.h"

#include <algorithm>
#include <cmath>

namespace mirvant::editor {

namespace {

// The source pixels one destination pixel covers on one axis, with weights
// that add up to 1.
struct Span
{
	int first = 0;
	std::vector<float> weights;
};

std::vector<Span> spans (int sourceLength, int length)
{
	std::vector<Span> result (static_cast<size_t> (length));
	// Example, 3 source pixels onto 2: step 1.5, so pixel 0 covers [0, 1.5) with weights 1/1.5 and
	// 0.5/1.5 (0.667, 0.333), and pixel 1 covers [1.5, 3) with 0.333 and 0.667.
	const double step = static_cast<double> (sourceLength) / length;
	for (int i = 0; i < length; ++i)
	{
		const double begin = i * step;
		const double end = std::min (static_cast<double> (sourceLength), (i + 1) * step);
		Span& span = result[static_cast<size_t> (i)];
		span.first = std::min (sourceLength - 1, static_cast<int> (std::floor (begin)));
		// The clamps keep first and last inside the source when rounding pushes begin or end to
		// its edge; last never falls below first, so each span has at least one weight.
		const int last = std::max (span.first, std::min (sourceLength - 1, static_cast<int> (std::ceil (end)) - 1));
		for (int s = span.first; s <= last; ++s)
		{
			const double covered = std::min (end, s + 1.0) - std::max (begin, static_cast<double> (s));
			span.weights.push_back (static_cast<float> (std::max (0.0, covered) / step));
		}
	}
	return result;
}

} // namespace

std::vector<std::uint8_t> scalePixels (const std::uint8_t* source, int sourceStride, int sourceWidth,
                                       int sourceHeight, int width, int height)
{
	if (!source || sourceWidth <= 0 || sourceHeight <= 0 || width <= 0 || height <= 0)
		return {};
	const std::vector<Span> columns = spans (sourceWidth, width);
	const std::vector<Span> rows = spans (sourceHeight, height);

	// Rows first: every source row scaled to the destination width.
	std::vector<float> across (static_cast<size_t> (sourceHeight) * width * 4);
	for (int y = 0; y < sourceHeight; ++y)
	{
		const std::uint8_t* row = source + static_cast<std::ptrdiff_t> (y) * sourceStride;
		float* out = across.data () + static_cast<size_t> (y) * width * 4;
		for (int x = 0; x < width; ++x)
		{
			const Span& span = columns[static_cast<size_t> (x)];
			float sum[4] = {};
			for (size_t k = 0; k < span.weights.size (); ++k)
			{
				const std::uint8_t* pixel = row + (span.first + static_cast<int> (k)) * 4;
				for (int c = 0; c < 4; ++c)
					sum[c] += span.weights[k] * pixel[c];
			}
			std::copy (sum, sum + 4, out + x * 4);
		}
	}

	std::vector<std::uint8_t> result (static_cast<size_t> (width) * height * 4);
	for (int y = 0; y < height; ++y)
	{
		const Span& span = rows[static_cast<size_t> (y)];
		for (int x = 0; x < width * 4; ++x)
		{
			float sum = 0.0f;
			for (size_t k = 0; k < span.weights.size (); ++k)
				sum += span.weights[k] * across[(static_cast<size_t> (span.first) + k) * width * 4 + x];
			// Clamping after rounding keeps float error from wrapping a value past 255.
			result[static_cast<size_t> (y) * width * 4 + x] =
			    static_cast<std::uint8_t> (std::clamp (std::lround (sum), 0l, 255l));
		}
	}
	return result;
}

} // namespace mirvant::editor
