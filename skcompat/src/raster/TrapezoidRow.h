#pragma once

#include "src/raster/CoverageRow.h"
#include "src/raster/FixedPoint.h"

#include <cstdint>

namespace skc {

// skia's conversions of areas to alpha, with its truncations.

// Alpha of a strip of height h (16.16, at most one row).
inline uint8_t heightToAlpha(Fixed h) {
    return static_cast<uint8_t>((255 * int64_t(h) + kFixed1 / 2) >> 16);
}

// alpha scaled by a strip's alpha, on a 256 scale.
inline uint8_t partialAlpha(uint8_t alpha, uint8_t fullAlpha) {
    return static_cast<uint8_t>((alpha * fullAlpha) >> 8);
}

// Adds the coverage, over one strip of the current row fullAlpha tall (255 for a whole row), of the
// region between the left edge (x ul at the strip's top, ll at its bottom) and the right edge (ur,
// lr); lDY and rDY are the edges' inverse slopes. direct: the strip is a whole row written directly
// rather than summed with other strips.
void addTrapezoidRow(CoverageRow& row, Fixed ul, Fixed ur, Fixed ll, Fixed lr, Fixed lDY, Fixed rDY,
                     uint8_t fullAlpha, bool direct);

} // namespace skc
