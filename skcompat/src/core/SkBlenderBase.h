#pragma once

#include "include/core/SkBlender.h"
#include "src/pipeline/ColorSpan.h"

#include <memory>
#include <optional>

namespace skc {

// Blends spans for one thread (a blender may keep per-thread state, as runtime blenders do).
class BlenderContext {
public:
    virtual ~BlenderContext() = default;
    // dst = blend(src, dst) for count (<= kMaxSpan) premultiplied colours.
    virtual void blendSpan(const ColorSpan& src, ColorSpan& dst, int count) = 0;
};

} // namespace skc

// Every concrete blender derives from this, so the canvas can ask for a plain mode.
class SkBlenderBase : public SkBlender {
public:
    // The mode when this blender is a plain blend mode; empty for other blenders.
    virtual std::optional<SkBlendMode> asBlendMode() const { return {}; }
    virtual std::unique_ptr<skc::BlenderContext> makeContext() const = 0;
};

inline const SkBlenderBase* asBlenderBase(const SkBlender* blender) {
    return static_cast<const SkBlenderBase*>(blender);
}
