#pragma once

#include "src/filters/FilterImage.h"

namespace skc {

// Device bounds of content in bounds moved by offset: the moved rectangle rounded out.
SkIRect translatedBounds(const SkIRect& bounds, SkVector offset);

// image moved by offset, within desired. As skia draws a filter's image at a fractional offset, each
// pixel takes the nearest source pixel, scaled by how much of it the moved image's rectangle covers.
FilterImage translateImage(const FilterImage& image, SkVector offset, const SkIRect& desired);

} // namespace skc
