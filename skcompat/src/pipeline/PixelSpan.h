#pragma once

#include "src/pipeline/ColorSpan.h"

class SkPixmap;

namespace skc {

// Reads count pixels from (x, y) of any supported colour and alpha type as premultiplied floats.
void loadSpan(const SkPixmap& pixmap, int x, int y, int count, ColorSpan& out);

// Writes count premultiplied colours to (x, y), converting to the pixmap's colour and alpha type
// (clamping and rounding as skia stores each format).
void storeSpan(const SkPixmap& pixmap, int x, int y, int count, const ColorSpan& in);

} // namespace skc
