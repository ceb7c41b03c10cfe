#pragma once

#include "include/core/SkBitmap.h"
#include "include/core/SkMaskFilter.h"
#include "include/core/SkRect.h"

class SkMatrix;

// Every concrete mask filter derives from this; the canvas reaches it through asMaskFilterBase().
class SkMaskFilterBase : public SkMaskFilter {
public:
    // Whether the filter changes the coverage of shapes other than rectangles under ctm.
    virtual bool changesCoverage(const SkMatrix& ctm) const = 0;
    // How far, in device pixels, the filter spreads coverage under ctm.
    virtual int margin(const SkMatrix& ctm) const = 0;
    // Filters an A8 coverage mask covering maskBounds (device pixels) into out, an A8 mask it
    // allocates, covering outBounds; false when the mask stays as it is. deviceRect, when given, is the
    // rectangle the mask covers (filters may treat rectangles on their own, as skia's do).
    virtual bool filterMask(const SkPixmap& mask, const SkIRect& maskBounds, const SkMatrix& ctm,
                            const SkRect* deviceRect, SkBitmap* out, SkIRect* outBounds) const = 0;
    // Local bounds of what a shape within bounds may cover once filtered.
    virtual SkRect computeFastBounds(const SkRect& bounds) const = 0;
};

inline const SkMaskFilterBase* asMaskFilterBase(const SkMaskFilter* filter) {
    return static_cast<const SkMaskFilterBase*>(filter);
}
