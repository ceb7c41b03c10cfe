#pragma once

#include "include/core/SkBitmap.h"
#include "include/core/SkMatrix.h"
#include "include/core/SkRect.h"

namespace skc {

// An image that image filters read and make: premultiplied N32 pixels placed at origin in device
// space, transparent everywhere else. Without pixels it is transparent everywhere.
struct FilterImage {
    SkBitmap bitmap;
    SkIPoint origin = {0, 0};

    bool isEmpty() const { return bitmap.drawsNothing(); }
    SkIRect bounds() const {
        return this->isEmpty() ? SkIRect::MakeEmpty()
                               : SkIRect::MakeXYWH(origin.fX, origin.fY, bitmap.width(), bitmap.height());
    }
    SkPixmap pixmap() const { return bitmap.pixmap(); }

    // Transparent pixels over bounds; empty when bounds is empty or cannot be allocated.
    static FilterImage Make(const SkIRect& bounds);
    // The part of this image inside bounds (shared pixels).
    FilterImage cropped(const SkIRect& bounds) const;
};

// What evaluating a filter graph needs.
struct FilterContext {
    // Maps the filters' parameters (sigmas, offsets, crop rectangles) to device space.
    SkMatrix ctm;
    // Device pixels the result is needed over; results beyond are dropped.
    SkIRect desired;
    // What null inputs read: the layer or draw being filtered.
    FilterImage source;

    FilterContext withDesired(const SkIRect& bounds) const { return {ctm, bounds, source}; }
};

} // namespace skc
