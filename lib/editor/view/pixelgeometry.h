// Points of the description to device pixels of the window. Both edges of a
// view are rounded on their own, so neighbouring views meet without a gap or
// an overlap at any scale.
#pragma once

#include "editor/description/layout.h"
#include "editor/platform/painter.h"

#include <cmath>

namespace mirvant::editor {

// Halves round up, whatever the sign (-0.5 -> 0, 0.5 -> 1), the same on both
// edges of every view.
inline int toPixel (double points, double scale)
{
	return static_cast<int> (std::floor (points * scale + 0.5));
}

inline PixelRect toPixels (const Rect& rect, double scale)
{
	const int left = toPixel (rect.x, scale);
	const int top = toPixel (rect.y, scale);
	return {left, top, toPixel (rect.x + rect.width, scale) - left, toPixel (rect.y + rect.height, scale) - top};
}

inline bool contains (const Rect& rect, double x, double y)
{
	return x >= rect.x && y >= rect.y && x < rect.x + rect.width && y < rect.y + rect.height;
}

} // namespace mirvant::editor
