#include "src/canvas/DeviceClip.h"

#include "include/core/SkPath.h"
#include "src/raster/Rasterizer.h"
#include "src/raster/SpanSink.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace skc {

namespace {

// Writes scanned coverage into a zeroed mask over bounds.
class MaskSink final : public SpanSink {
public:
    MaskSink(const SkIRect& bounds, std::vector<uint8_t>& mask) : fBounds(bounds), fMask(mask) {}

    void blitRun(int y, int x, int count, uint8_t coverage) override {
        std::memset(this->row(y, x), coverage, count);
    }
    void blitCoverage(int y, int x, int count, const uint8_t* coverage) override {
        std::memcpy(this->row(y, x), coverage, count);
    }

private:
    uint8_t* row(int y, int x) {
        return fMask.data() + static_cast<size_t>(y - fBounds.fTop) * fBounds.width() + (x - fBounds.fLeft);
    }

    SkIRect fBounds;
    std::vector<uint8_t>& fMask;
};

// Within an eighth of a pixel of whole pixels on every side: skia clips such a rectangle as if
// it were not anti-aliased.
bool nearlyIntegral(const SkRect& rect) {
    auto near = [](float v) {
        float shifted = v + 1.0f / 8;
        return shifted - std::floor(shifted) < 1.0f / 4;
    };
    return near(rect.fLeft) && near(rect.fTop) && near(rect.fRight) && near(rect.fBottom);
}

} // namespace

void DeviceClip::setEmpty() {
    fBounds.setEmpty();
    fMask.reset();
}

void DeviceClip::shrinkTo(const SkIRect& newBounds) {
    if (fMask && newBounds != fBounds) {
        auto mask = std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(newBounds.width()) *
                                                           newBounds.height());
        for (int y = newBounds.fTop; y < newBounds.fBottom; ++y) {
            std::memcpy(mask->data() + static_cast<size_t>(y - newBounds.fTop) * newBounds.width(),
                        this->maskRow(y, newBounds.fLeft), newBounds.width());
        }
        fMask = std::move(mask);
    }
    fBounds = newBounds;
}

void DeviceClip::clipRect(const SkIRect& rect, SkClipOp op) {
    if (this->isEmpty()) {
        return;
    }
    SkIRect overlap;
    if (op == SkClipOp::kIntersect) {
        if (!overlap.intersect(fBounds, rect)) {
            this->setEmpty();
        } else {
            this->shrinkTo(overlap);
        }
        return;
    }
    if (!overlap.intersect(fBounds, rect)) {
        return;
    }
    if (rect.contains(fBounds)) {
        this->setEmpty();
        return;
    }
    this->clipMask(SkPath::Rect(SkRect::Make(rect)), op, false);
}

void DeviceClip::clipRect(const SkRect& rect, SkClipOp op, bool antiAlias) {
    if (!rect.isFinite()) {
        // Taken as an empty rectangle.
        if (op == SkClipOp::kIntersect) {
            this->setEmpty();
        }
        return;
    }
    SkIRect rounded = rect.round();
    if (!antiAlias || nearlyIntegral(rect)) {
        this->clipRect(rounded, op);
    } else {
        this->clipMask(SkPath::Rect(rect), op, true);
    }
}

void DeviceClip::clipPath(const SkPath& devicePath, SkClipOp op, bool antiAlias) {
    if (this->isEmpty()) {
        return;
    }
    SkRect rect;
    if (!devicePath.isInverseFillType() && devicePath.isRect(&rect)) {
        this->clipRect(rect, op, antiAlias);
    } else {
        this->clipMask(devicePath, op, antiAlias);
    }
}

void DeviceClip::clipMask(const SkPath& devicePath, SkClipOp op, bool antiAlias) {
    if (this->isEmpty()) {
        return;
    }
    // A path with non-finite points is taken as an empty one.
    SkPath path = devicePath.isFinite() ? devicePath : SkPath();
    // An outside clip (difference, or an inverse path) is the complement of the inside one, as skia
    // combines its coverage masks.
    const bool outside = path.isInverseFillType() != (op == SkClipOp::kDifference);
    if (path.isInverseFillType()) {
        path.toggleInverseFillType();
    }
    SkIRect bounds = fBounds;
    if (!outside) {
        SkRect pathBounds = path.getBounds();
        if (!pathBounds.isFinite() || !bounds.intersect(pathBounds.roundOut())) {
            this->setEmpty();
            return;
        }
    }
    this->shrinkTo(bounds);
    auto mask =
        std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(bounds.width()) * bounds.height(), 0);
    MaskSink sink(bounds, *mask);
    fillPath(path, bounds, antiAlias, sink, true);
    if (outside) {
        for (uint8_t& m : *mask) {
            m = static_cast<uint8_t>(255 - m);
        }
    }
    if (fMask) {
        std::transform(mask->begin(), mask->end(), fMask->begin(), mask->begin(),
                       [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); });
    }
    fMask = std::move(mask);
}

} // namespace skc
