#pragma once

#include "include/core/SkPathEffect.h"

// Dashes strokes: intervals alternate on and off lengths, starting phase units into them.
class SK_API SkDashPathEffect {
public:
    // Null unless count is even and at least 2, every interval is non-negative, their sum
    // is positive and finite, and phase is finite.
    static sk_sp<SkPathEffect> Make(const SkScalar intervals[], int count, SkScalar phase);
};
