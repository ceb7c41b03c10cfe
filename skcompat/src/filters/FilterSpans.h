#pragma once

#include "src/filters/FilterImage.h"
#include "src/pipeline/ColorSpan.h"

#include <functional>

namespace skc {

// Reads count pixels of image from device (x, y) as premultiplied floats, transparent outside it.
void loadFilterSpan(const FilterImage& image, int x, int y, int count, ColorSpan& out);

// Rounds colours to what 8-bit pixels hold.
void quantizeSpan(ColorSpan& span, int count);

// Fills every pixel of out: rows in bands on the thread pool, each band cut into spans of at most
// kMaxSpan pixels. shade(x, y, count, span, scratch) puts the span's colours in span.
using FilterShader = std::function<void(int x, int y, int count, ColorSpan& span, ColorSpan& scratch)>;
void fillFilterImage(const FilterImage& out, const FilterShader& shade);

} // namespace skc
