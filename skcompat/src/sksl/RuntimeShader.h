#pragma once

#include "include/effects/SkRuntimeEffect.h"
#include "src/shaders/SkShaderBase.h"

#include <vector>

// A runtime effect program as a shader: main(coords) at every pixel's local coordinates.
class SkRuntimeShader final : public SkShaderBase {
public:
    SkRuntimeShader(sk_sp<SkRuntimeEffect> effect, sk_sp<const SkData> uniforms,
                    std::vector<SkRuntimeEffect::ChildPtr> children, const SkMatrix& localMatrix,
                    bool isOpaque);

    std::unique_ptr<skc::ShaderContext> makeContext(const skc::ShaderContextRec& rec) const override;
    std::unique_ptr<skc::PointShaderContext>
    makePointContext(const skc::ShaderContextRec& rec) const override;
    bool isOpaque() const override { return fIsOpaque; }
    int pixelCost() const override;
    const char* getTypeName() const override { return "SkRuntimeShader"; }

private:
    sk_sp<SkRuntimeEffect> fEffect;
    sk_sp<const SkData> fUniforms;
    std::vector<SkRuntimeEffect::ChildPtr> fChildren;
    SkMatrix fLocalMatrix;
    bool fIsOpaque;
};
