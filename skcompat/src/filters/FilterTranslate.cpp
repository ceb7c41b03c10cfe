#include "src/filters/FilterTranslate.h"

#include "src/threads/RowBands.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace skc {

namespace {

// Offsets beyond this move any image out of reach.
constexpr float kMaxOffset = 1 << 28;

bool usable(SkVector offset) {
    return std::isfinite(offset.fX) && std::isfinite(offset.fY) && std::abs(offset.fX) < kMaxOffset &&
           std::abs(offset.fY) < kMaxOffset;
}

// For each pixel of [first, first + count): the source pixel nearest its centre (clamped to the
// source's [lo, hi)) and how much of it [lo + offset, hi + offset) covers.
void mapAxis(int first, int count, int lo, int hi, float offset, std::vector<int>& source,
             std::vector<float>& coverage) {
    source.resize(count);
    coverage.resize(count);
    float start = static_cast<float>(lo) + offset;
    float end = static_cast<float>(hi) + offset;
    for (int i = 0; i < count; ++i) {
        float x = static_cast<float>(first + i);
        source[i] = std::clamp(static_cast<int>(std::floor(x + 0.5f - offset)), lo, hi - 1);
        coverage[i] = std::clamp(std::min(x + 1, end) - std::max(x, start), 0.0f, 1.0f);
    }
}

} // namespace

SkIRect translatedBounds(const SkIRect& bounds, SkVector offset) {
    if (!usable(offset)) {
        return SkIRect::MakeEmpty();
    }
    return SkRect::Make(bounds).makeOffset(offset).roundOut();
}

FilterImage translateImage(const FilterImage& image, SkVector offset, const SkIRect& desired) {
    if (image.isEmpty() || !usable(offset)) {
        return {};
    }
    if (offset.fX == std::floor(offset.fX) && offset.fY == std::floor(offset.fY)) {
        FilterImage moved = image;
        moved.origin += {static_cast<int32_t>(offset.fX), static_cast<int32_t>(offset.fY)};
        return moved.cropped(desired);
    }
    SkIRect src = image.bounds();
    SkIRect bounds = translatedBounds(src, offset);
    if (!bounds.intersect(desired)) {
        return {};
    }
    FilterImage out = FilterImage::Make(bounds);
    if (out.isEmpty()) {
        return {};
    }
    std::vector<int> columns, rows;
    std::vector<float> across, down;
    mapAxis(bounds.fLeft, bounds.width(), src.fLeft, src.fRight, offset.fX, columns, across);
    mapAxis(bounds.fTop, bounds.height(), src.fTop, src.fBottom, offset.fY, rows, down);
    int64_t work = static_cast<int64_t>(bounds.width()) * bounds.height();
    forEachRowBand(0, bounds.height(), work, [&](int top, int bottom) {
        for (int y = top; y < bottom; ++y) {
            const uint8_t* from = static_cast<const uint8_t*>(image.bitmap.getAddr(0, rows[y] - src.fTop));
            uint8_t* to = static_cast<uint8_t*>(out.bitmap.getAddr(0, y));
            for (int x = 0; x < bounds.width(); ++x) {
                float scale = across[x] * down[y];
                const uint8_t* pixel = from + static_cast<size_t>(columns[x] - src.fLeft) * 4;
                for (int c = 0; c < 4; ++c) {
                    to[x * 4 + c] = static_cast<uint8_t>(pixel[c] * scale + 0.5f);
                }
            }
        }
    });
    return out;
}

} // namespace skc
