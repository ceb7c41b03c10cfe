#include "include/effects/SkGradientShader.h"
#include "src/shaders/gradients/GradientFactory.h"
#include "src/shaders/gradients/SkGradientShaderBase.h"
#include "src/shaders/gradients/SqrtSpan.h"

#include <cmath>

namespace {

SkMatrix radialToUnit(const SkPoint& center, SkScalar radius) {
    SkMatrix m = SkMatrix::Translate(-center.fX, -center.fY);
    m.postScale(1 / radius, 1 / radius);
    return m;
}

class SkRadialGradient final : public SkGradientShaderBase {
public:
    SkRadialGradient(const SkPoint& center, SkScalar radius, const Descriptor& desc)
        : SkGradientShaderBase(desc, radialToUnit(center, radius)), fCenter(center), fRadius(radius) {}

    bool asGradient(skc::GradientInfo* info) const override {
        this->describe(info);
        info->kind = skc::GradientInfo::Kind::kRadial;
        info->points[0] = info->points[1] = fCenter;
        info->radius = fRadius;
        return true;
    }

    bool computeT(const float* xs, const float* ys, int count, float* t, bool*) const override {
        for (int i = 0; i < count; ++i) {
            t[i] = xs[i] * xs[i] + ys[i] * ys[i];
        }
        skc::sqrtSpan(t, count);
        return false;
    }

    const char* getTypeName() const override { return "SkRadialGradient"; }

private:
    SkPoint fCenter;
    SkScalar fRadius;
};

} // namespace

sk_sp<SkShader> SkGradientShader::MakeRadial(const SkPoint& center, SkScalar radius, const SkColor4f colors[],
                                             sk_sp<SkColorSpace>, const SkScalar pos[], int count,
                                             SkTileMode mode, uint32_t flags, const SkMatrix* localMatrix) {
    if (!(radius >= 0) || !std::isfinite(radius) || !skc::validGradient(colors, count, mode)) {
        return nullptr;
    }
    if (count == 1) {
        return SkShaders::Color(colors[0], nullptr);
    }
    if (!skc::validLocalMatrix(localMatrix)) {
        return nullptr;
    }
    if (radius <= SkGradientShaderBase::kDegenerateThreshold) {
        // The interpolation region vanishes: what is left is the area outside the radius.
        return skc::makeDegenerateGradient(colors, pos, count, mode);
    }
    return sk_make_sp<SkRadialGradient>(
        center, radius, SkGradientShaderBase::Descriptor{colors, pos, count, mode, flags, localMatrix});
}
