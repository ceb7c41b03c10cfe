#include "include/core/SkMatrix.h"
#include "src/shaders/DeviceToLocal.h"
#include "src/shaders/SkShaderBase.h"

namespace {

// Points of the outer space taken into the inner shader's space first.
class LocalMatrixPointContext final : public skc::PointShaderContext {
public:
    LocalMatrixPointContext(const skc::DeviceToLocal& mapping, std::unique_ptr<skc::PointShaderContext> inner)
        : fMapping(mapping), fInner(std::move(inner)) {}

    void shadePoints(const float* xs, const float* ys, int count, skc::ColorSpan& out) override {
        fMapping.mapPoints(xs, ys, count, fXs, fYs);
        fInner->shadePoints(fXs, fYs, count, out);
    }

private:
    skc::DeviceToLocal fMapping;
    std::unique_ptr<skc::PointShaderContext> fInner;
    float fXs[skc::kMaxSpan];
    float fYs[skc::kMaxSpan];
};

// Another shader drawn through an extra local matrix.
class SkLocalMatrixShader final : public SkShaderBase {
public:
    SkLocalMatrixShader(sk_sp<SkShader> inner, const SkMatrix& localMatrix)
        : fInner(std::move(inner)), fLocalMatrix(localMatrix) {}

    std::unique_ptr<skc::ShaderContext> makeContext(const skc::ShaderContextRec& rec) const override {
        skc::ShaderContextRec innerRec = rec;
        innerRec.ctm = SkMatrix::Concat(rec.ctm, fLocalMatrix);
        return asShaderBase(fInner.get())->makeContext(innerRec);
    }
    std::unique_ptr<skc::PointShaderContext>
    makePointContext(const skc::ShaderContextRec& rec) const override {
        skc::DeviceToLocal mapping;
        if (!mapping.set(fLocalMatrix)) {
            return nullptr;
        }
        skc::ShaderContextRec innerRec = rec;
        innerRec.ctm = SkMatrix::Concat(rec.ctm, fLocalMatrix);
        auto inner = asShaderBase(fInner.get())->makePointContext(innerRec);
        if (!inner) {
            return nullptr;
        }
        return std::make_unique<LocalMatrixPointContext>(mapping, std::move(inner));
    }
    bool isOpaque() const override { return asShaderBase(fInner.get())->isOpaque(); }
    int pixelCost() const override { return asShaderBase(fInner.get())->pixelCost(); }
    bool asGradient(skc::GradientInfo* info) const override {
        if (!asShaderBase(fInner.get())->asGradient(info)) {
            return false;
        }
        info->localMatrix = SkMatrix::Concat(fLocalMatrix, info->localMatrix);
        return true;
    }
    const char* getTypeName() const override { return "SkLocalMatrixShader"; }

private:
    sk_sp<SkShader> fInner;
    SkMatrix fLocalMatrix;
};

} // namespace

sk_sp<SkShader> SkShader::makeWithLocalMatrix(const SkMatrix& localMatrix) const {
    return sk_make_sp<SkLocalMatrixShader>(sk_ref_sp(this), localMatrix);
}
