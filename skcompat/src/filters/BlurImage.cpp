#include "src/filters/BlurImage.h"

#include "include/core/SkBitmap.h"
#include "src/threads/RowBands.h"

#include <algorithm>
#include <cstring>

namespace skc {

namespace {

// Columns the vertical pass handles together: enough lanes for the inner loops to vectorise.
constexpr int kStripPixels = 32;

int tileCoordinate(int v, int lo, int hi, SkTileMode mode) {
    int size = hi - lo;
    int offset = v - lo;
    switch (mode) {
    case SkTileMode::kClamp:
        return std::clamp(v, lo, hi - 1);
    case SkTileMode::kRepeat:
        return lo + ((offset % size) + size) % size;
    case SkTileMode::kMirror: {
        int period = 2 * size;
        int m = ((offset % period) + period) % period;
        return lo + (m < size ? m : period - 1 - m);
    }
    case SkTileMode::kDecal:
        break;
    }
    return v;
}

// The content tiled over bounds, for blurs whose edges repeat it.
SkBitmap tiled(const SkPixmap& src, const SkIRect& srcBounds, SkTileMode mode, const SkIRect& bounds) {
    SkBitmap out;
    if (!out.tryAllocPixels(src.info().makeWH(bounds.width(), bounds.height()))) {
        return out;
    }
    int bytes = src.info().bytesPerPixel();
    for (int y = bounds.fTop; y < bounds.fBottom; ++y) {
        int sy = tileCoordinate(y, srcBounds.fTop, srcBounds.fBottom, mode) - srcBounds.fTop;
        const uint8_t* row = static_cast<const uint8_t*>(src.addr(0, sy));
        uint8_t* dst = static_cast<uint8_t*>(out.getAddr(0, y - bounds.fTop));
        for (int x = bounds.fLeft; x < bounds.fRight; ++x) {
            int sx = tileCoordinate(x, srcBounds.fLeft, srcBounds.fRight, mode) - srcBounds.fLeft;
            std::memcpy(dst + static_cast<size_t>(x - bounds.fLeft) * bytes,
                        row + static_cast<size_t>(sx) * bytes, bytes);
        }
    }
    return out;
}

} // namespace

void blurPixels(const SkPixmap& src, const SkIRect& srcBounds, SkVector sigma, BlurAxis::Kind kind,
                SkTileMode tileMode, const SkPixmap& dst, const SkIRect& dstBounds) {
    if (dstBounds.isEmpty() || srcBounds.isEmpty()) {
        return;
    }
    bool boxes = BlurAxis::BoxesFor(sigma.fX, sigma.fY);
    BlurAxis axisX(sigma.fX, kind, boxes);
    BlurAxis axisY(sigma.fY, kind, boxes);
    SkPixmap content = src;
    SkIRect contentBounds = srcBounds;
    SkBitmap extended;
    if (tileMode != SkTileMode::kDecal) {
        contentBounds = dstBounds.makeOutset(axisX.radius(), axisY.radius());
        extended = tiled(src, srcBounds, tileMode, contentBounds);
        if (!extended.peekPixels(&content)) {
            return;
        }
    }
    int bytes = src.info().bytesPerPixel();
    // The horizontal pass covers the content rows the vertical pass reads.
    SkIRect rows = SkIRect::MakeLTRB(dstBounds.fLeft, dstBounds.fTop - axisY.radius(), dstBounds.fRight,
                                     dstBounds.fBottom + axisY.radius());
    if (!rows.intersect(SkIRect::MakeLTRB(dstBounds.fLeft, contentBounds.fTop, dstBounds.fRight,
                                          contentBounds.fBottom))) {
        for (int y = 0; y < dstBounds.height(); ++y) {
            std::memset(dst.writable_addr(0, y), 0, static_cast<size_t>(dstBounds.width()) * bytes);
        }
        return;
    }
    SkBitmap across;
    if (!across.tryAllocPixels(src.info().makeWH(rows.width(), rows.height()))) {
        return;
    }
    int64_t work = static_cast<int64_t>(rows.width()) * rows.height() * (axisX.radius() > 8 ? 2 : 1);
    forEachRowBand(rows.fTop, rows.fBottom, work, [&](int top, int bottom) {
        for (int y = top; y < bottom; ++y) {
            axisX.blur(static_cast<const uint8_t*>(content.addr(0, y - contentBounds.fTop)),
                       contentBounds.width(), bytes, dstBounds.fLeft - contentBounds.fLeft,
                       static_cast<uint8_t*>(across.getAddr(0, y - rows.fTop)), rows.width(), bytes, bytes);
        }
    });
    // Columns split into bands like rows, each band into strips.
    int64_t columnWork =
        static_cast<int64_t>(dstBounds.width()) * dstBounds.height() * (axisY.radius() > 8 ? 2 : 1);
    forEachRowBand(0, dstBounds.width(), columnWork, [&](int first, int last) {
        for (int x = first; x < last; x += kStripPixels) {
            int width = std::min(kStripPixels, last - x);
            axisY.blur(static_cast<const uint8_t*>(across.getAddr(x, 0)), rows.height(),
                       static_cast<int>(across.rowBytes()), dstBounds.fTop - rows.fTop,
                       static_cast<uint8_t*>(dst.writable_addr(x, 0)), dstBounds.height(),
                       static_cast<int>(dst.rowBytes()), width * bytes);
        }
    });
}

} // namespace skc
