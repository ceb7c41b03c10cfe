#pragma once

#include "include/core/SkPixmap.h"
#include "include/core/SkPoint.h"

namespace skc {

// Pixels a draw writes to: the device pixel (x, y) lives at (x - origin.x, y - origin.y) of pixmap
// (layers cover only part of the device).
struct DrawTarget {
    SkPixmap pixmap;
    SkIPoint origin = {0, 0};

    SkIRect deviceBounds() const { return pixmap.bounds().makeOffset(origin.fX, origin.fY); }
};

} // namespace skc
