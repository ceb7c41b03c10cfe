#pragma once

#include "include/effects/SkRuntimeEffect.h"
#include "src/core/SkBlenderBase.h"

#include <vector>

// A runtime effect program as a blender: main(src, dst) for every pixel.
class SkRuntimeBlender final : public SkBlenderBase {
public:
    SkRuntimeBlender(sk_sp<SkRuntimeEffect> effect, sk_sp<const SkData> uniforms,
                     std::vector<SkRuntimeEffect::ChildPtr> children);

    std::unique_ptr<skc::BlenderContext> makeContext() const override;
    const char* getTypeName() const override { return "SkRuntimeBlender"; }

private:
    sk_sp<SkRuntimeEffect> fEffect;
    sk_sp<const SkData> fUniforms;
    std::vector<SkRuntimeEffect::ChildPtr> fChildren;
};
