#pragma once

#include "core/values/ImageId.h"

#include "include/core/SkBitmap.h"

#include <array>
#include <cstdint>
#include <string>

namespace orrery::test {

// The pixel's bytes as R, G, B, A whatever the bitmap's 8-bit order.
std::array<uint8_t, 4> rgbaAt(const SkBitmap& bitmap, int x, int y);

// A file picture named by its path.
inline ImageId fileId(const std::string& path) {
    return ImageId(path, std::nullopt, false, 0);
}

// Frame i of the 12-frame movie fixture (25 frames a second) and its flat colour.
ImageId movieFrameId(uint64_t index);
std::array<uint8_t, 4> movieFrameColour(uint64_t index);

} // namespace orrery::test
