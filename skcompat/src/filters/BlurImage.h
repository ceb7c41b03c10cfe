#pragma once

#include "include/core/SkPixmap.h"
#include "include/core/SkPoint.h"
#include "include/core/SkRect.h"
#include "include/core/SkTileMode.h"
#include "src/filters/BlurAxis.h"

namespace skc {

// Blurs 8-bit pixels of 4 premultiplied channels (either byte order) or of alpha alone, along x and
// then y, rounding to 8 bits in between as skia does. src holds the content over srcBounds (device
// pixels); beyond it tileMode repeats that content or (decal) leaves it transparent. dst, of src's
// colour type, receives the result over dstBounds. Large blurs run in bands on the thread pool.
void blurPixels(const SkPixmap& src, const SkIRect& srcBounds, SkVector sigma, BlurAxis::Kind kind,
                SkTileMode tileMode, const SkPixmap& dst, const SkIRect& dstBounds);

} // namespace skc
