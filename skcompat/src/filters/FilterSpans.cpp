#include "src/filters/FilterSpans.h"

#include "src/pipeline/PixelSpan.h"
#include "src/threads/RowBands.h"

#include <algorithm>
#include <memory>

namespace skc {

void loadFilterSpan(const FilterImage& image, int x, int y, int count, ColorSpan& out) {
    std::fill_n(out.r, count, 0.0f);
    std::fill_n(out.g, count, 0.0f);
    std::fill_n(out.b, count, 0.0f);
    std::fill_n(out.a, count, 0.0f);
    SkIRect bounds = image.bounds();
    if (y < bounds.fTop || y >= bounds.fBottom) {
        return;
    }
    int left = std::max(x, bounds.fLeft);
    int right = std::min(x + count, bounds.fRight);
    if (left >= right) {
        return;
    }
    ColorSpan inside;
    loadSpan(image.pixmap(), left - bounds.fLeft, y - bounds.fTop, right - left, inside);
    int at = left - x;
    std::copy_n(inside.r, right - left, out.r + at);
    std::copy_n(inside.g, right - left, out.g + at);
    std::copy_n(inside.b, right - left, out.b + at);
    std::copy_n(inside.a, right - left, out.a + at);
}

void quantizeSpan(ColorSpan& span, int count) {
    for (float* channel : {span.r, span.g, span.b, span.a}) {
        for (int i = 0; i < count; ++i) {
            float v = channel[i] > 0 ? (channel[i] < 1 ? channel[i] : 1) : 0;
            channel[i] = static_cast<float>(static_cast<int>(v * 255 + 0.5f)) * (1.0f / 255);
        }
    }
}

void fillFilterImage(const FilterImage& out, const FilterShader& shade) {
    SkIRect bounds = out.bounds();
    int64_t work = static_cast<int64_t>(bounds.width()) * bounds.height();
    forEachRowBand(bounds.fTop, bounds.fBottom, work, [&](int top, int bottom) {
        auto span = std::make_unique<ColorSpan>();
        auto scratch = std::make_unique<ColorSpan>();
        for (int y = top; y < bottom; ++y) {
            for (int x = bounds.fLeft; x < bounds.fRight; x += kMaxSpan) {
                int count = std::min(kMaxSpan, bounds.fRight - x);
                shade(x, y, count, *span, *scratch);
                storeSpan(out.pixmap(), x - bounds.fLeft, y - bounds.fTop, count, *span);
            }
        }
    });
}

} // namespace skc
