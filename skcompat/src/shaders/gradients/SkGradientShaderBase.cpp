#include "src/shaders/gradients/SkGradientShaderBase.h"

#include "include/effects/SkGradientShader.h"
#include "src/shaders/DeviceToLocal.h"
#include "src/shaders/gradients/GradientRamp.h"

namespace {

class GradientContext final : public skc::ShaderContext {
public:
    GradientContext(sk_sp<SkGradientShaderBase> shader, const skc::DeviceToLocal& mapping,
                    skc::GradientRamp ramp)
        : fShader(std::move(shader)), fMapping(mapping), fRamp(std::move(ramp)) {}

    void shadeSpan(int x, int y, int count, skc::ColorSpan& out) override {
        fMapping.mapRow(x, y, count, fXs, fYs);
        bool masked = fShader->computeT(fXs, fYs, count, fT, fValid);
        fRamp.shade(fT, masked ? fValid : nullptr, count, out);
    }

private:
    sk_sp<SkGradientShaderBase> fShader;
    skc::DeviceToLocal fMapping;
    skc::GradientRamp fRamp;
    float fXs[skc::kMaxSpan];
    float fYs[skc::kMaxSpan];
    float fT[skc::kMaxSpan];
    bool fValid[skc::kMaxSpan];
};

class GradientPointContext final : public skc::PointShaderContext {
public:
    GradientPointContext(sk_sp<SkGradientShaderBase> shader, const skc::DeviceToLocal& mapping,
                         skc::GradientRamp ramp)
        : fShader(std::move(shader)), fMapping(mapping), fRamp(std::move(ramp)) {}

    void shadePoints(const float* xs, const float* ys, int count, skc::ColorSpan& out) override {
        fMapping.mapPoints(xs, ys, count, fXs, fYs);
        bool masked = fShader->computeT(fXs, fYs, count, fT, fValid);
        fRamp.shade(fT, masked ? fValid : nullptr, count, out);
    }

private:
    sk_sp<SkGradientShaderBase> fShader;
    skc::DeviceToLocal fMapping;
    skc::GradientRamp fRamp;
    float fXs[skc::kMaxSpan];
    float fYs[skc::kMaxSpan];
    float fT[skc::kMaxSpan];
    bool fValid[skc::kMaxSpan];
};

} // namespace

SkGradientShaderBase::SkGradientShaderBase(const Descriptor& desc, const SkMatrix& gradientMatrix)
    : fColors(desc.colors, desc.pos, desc.count), fMode(desc.mode), fFlags(desc.flags),
      fLocalMatrix(desc.localMatrix ? *desc.localMatrix : SkMatrix::I()), fGradientMatrix(gradientMatrix) {}

std::unique_ptr<skc::ShaderContext>
SkGradientShaderBase::makeContext(const skc::ShaderContextRec& rec) const {
    skc::DeviceToLocal mapping;
    if (!mapping.set(SkMatrix::Concat(rec.ctm, fLocalMatrix), fGradientMatrix)) {
        return nullptr;
    }
    bool premul = fFlags & SkGradientShader::kInterpolateColorsInPremul_Flag;
    return std::make_unique<GradientContext>(sk_ref_sp(this), mapping,
                                             skc::GradientRamp(fColors, fMode, premul, rec.paintAlpha));
}

std::unique_ptr<skc::PointShaderContext>
SkGradientShaderBase::makePointContext(const skc::ShaderContextRec&) const {
    skc::DeviceToLocal mapping;
    if (!mapping.set(fLocalMatrix, fGradientMatrix)) {
        return nullptr;
    }
    bool premul = fFlags & SkGradientShader::kInterpolateColorsInPremul_Flag;
    return std::make_unique<GradientPointContext>(sk_ref_sp(this), mapping,
                                                  skc::GradientRamp(fColors, fMode, premul, 1));
}

bool SkGradientShaderBase::isOpaque() const {
    return fColors.isOpaque() && fMode != SkTileMode::kDecal;
}

void SkGradientShaderBase::describe(skc::GradientInfo* info) const {
    info->colors = fColors.colors();
    info->positions = fColors.positions();
    info->tileMode = fMode;
    info->flags = fFlags;
    info->localMatrix = fLocalMatrix;
}
