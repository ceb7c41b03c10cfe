#pragma once

#include "include/core/SkColor.h"
#include "include/core/SkColorFilter.h"
#include "src/pipeline/ColorSpan.h"

// Every concrete colour filter derives from this; the pipeline reaches it through asColorFilterBase().
class SkColorFilterBase : public SkColorFilter {
public:
    // Filters count premultiplied colours in place.
    virtual void filterSpan(skc::ColorSpan& span, int count) const = 0;
    // Whether transparent black becomes something else (the filter then reaches beyond what was drawn).
    virtual bool affectsTransparentBlack() const;
    // Whether opaque colours stay opaque.
    virtual bool keepsOpaque() const { return false; }

    SkPMColor4f filterColor(const SkPMColor4f& color) const;
};

inline const SkColorFilterBase* asColorFilterBase(const SkColorFilter* filter) {
    return static_cast<const SkColorFilterBase*>(filter);
}
