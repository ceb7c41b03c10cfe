#pragma once

#include "include/core/SkBlender.h"

#include <optional>

// Every concrete blender derives from this, so the canvas can ask for a plain mode.
class SkBlenderBase : public SkBlender {
public:
    // The mode when this blender is a plain blend mode; empty for other blenders.
    virtual std::optional<SkBlendMode> asBlendMode() const { return {}; }
};

inline const SkBlenderBase* asBlenderBase(const SkBlender* blender) {
    return static_cast<const SkBlenderBase*>(blender);
}
