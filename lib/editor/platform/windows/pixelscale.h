// Scaling of premultiplied 32-bit pixels by area: each destination pixel is
// the average of the source area it covers, weighted by coverage. Exact for
// whole-number factors (a 2x enlargement repeats pixels, a halving averages
// 2 x 2 blocks) and free of the aliasing that point sampling shows when a
// knob strip is drawn small. Plain C++ so it behaves the same on every system.
#pragma once

#include <cstdint>
#include <vector>

namespace mirvant::editor {

// `source` points at the first of `sourceHeight` rows of `sourceWidth`
// pixels, `sourceStride` bytes apart, 4 bytes a pixel. The result has
// `width` x `height` pixels, tightly packed. Empty when a size is not positive.
std::vector<std::uint8_t> scalePixels (const std::uint8_t* source, int sourceStride, int sourceWidth,
                                       int sourceHeight, int width, int height);

} // namespace mirvant::editor
