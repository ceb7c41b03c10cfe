#pragma once

#include "include/core/SkClipOp.h"
#include "include/core/SkRect.h"

#include <cstdint>
#include <memory>
#include <vector>

class SkPath;

namespace skc {

// The clip of one save level in device pixels: a rectangle, plus an A8 coverage mask over that
// rectangle once a non-rectangular or anti-aliased shape has been clipped. Copies share the mask,
// so saving is cheap; clipping replaces it.
class DeviceClip {
public:
    DeviceClip() = default;
    explicit DeviceClip(const SkIRect& bounds) : fBounds(bounds) {}

    const SkIRect& bounds() const { return fBounds; }
    bool isEmpty() const { return fBounds.isEmpty(); }
    bool hasMask() const { return fMask != nullptr; }

    // Mask values for count pixels from (x, y), which must lie inside bounds(); null when there is no mask.
    const uint8_t* maskRow(int y, int x) const {
        return fMask ? fMask->data() + static_cast<size_t>(y - fBounds.fTop) * fBounds.width() +
                           (x - fBounds.fLeft)
                     : nullptr;
    }

    // A pixel-aligned rectangle.
    void clipRect(const SkIRect& rect, SkClipOp op);
    // A device-space path (its fill type decides the rule); rectangles stay rectangles when they can.
    void clipPath(const SkPath& devicePath, SkClipOp op, bool antiAlias);
    // A device-space rectangle with fractional edges.
    void clipRect(const SkRect& rect, SkClipOp op, bool antiAlias);

private:
    void setEmpty();
    // Combines the path's coverage into the mask.
    void clipMask(const SkPath& devicePath, SkClipOp op, bool antiAlias);
    // Keeps only the part of the mask inside newBounds, a sub-rectangle of the current bounds.
    void shrinkTo(const SkIRect& newBounds);

    SkIRect fBounds = SkIRect::MakeEmpty();
    std::shared_ptr<const std::vector<uint8_t>> fMask;
};

} // namespace skc
