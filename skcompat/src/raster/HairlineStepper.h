#pragma once

#include "include/core/SkPoint.h"
#include "include/core/SkRect.h"

#include <cstdint>
#include <vector>

namespace skc {

// A pixel of a hairline and how much of it the line covers, 0 to 255.
struct HairlineDot {
    int32_t y;
    int32_t x;
    int32_t alpha;
};

// Appends the pixels of one hairline segment inside clip, stepped as skia steps it: in 26.6 fixed point
// ends and a 16.16 position across the major axis. Aliased lines light the pixels whose centres along the
// major axis lie between the rounded ends; anti-aliased ones split each column between the two pixels
// nearest the line and scale the end columns by how much of them the line spans.
void stepHairline(SkPoint a, SkPoint b, const SkIRect& clip, bool antiAlias, std::vector<HairlineDot>& dots);

} // namespace skc
