#pragma once

#include "include/core/SkPathEffect.h"

// Keeps (or, inverted, removes) the part of a path between two fractions of its length.
class SK_API SkTrimPathEffect {
public:
    enum class Mode { kNormal, kInverted };

    // startT and stopT are pinned to [0, 1]. Null for non-finite values, for a normal trim
    // that keeps everything, and for an inverted trim that removes nothing.
    static sk_sp<SkPathEffect> Make(SkScalar startT, SkScalar stopT, Mode mode = Mode::kNormal);
};
