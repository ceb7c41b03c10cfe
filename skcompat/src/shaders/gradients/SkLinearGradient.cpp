#include "include/effects/SkGradientShader.h"
#include "src/shaders/gradients/GradientFactory.h"
#include "src/shaders/gradients/SkGradientShaderBase.h"

#include <cmath>

namespace {

// Maps pts[0] to (0, 0) and pts[1] to (1, 0).
SkMatrix pointsToUnit(const SkPoint pts[2]) {
    SkVector v = pts[1] - pts[0];
    float inv = 1.0f / v.dot(v);
    SkMatrix m = SkMatrix::Translate(-pts[0].fX, -pts[0].fY);
    m.postConcat(SkMatrix::MakeAll(v.fX * inv, v.fY * inv, 0, -v.fY * inv, v.fX * inv, 0, 0, 0, 1));
    return m;
}

class SkLinearGradient final : public SkGradientShaderBase {
public:
    SkLinearGradient(const SkPoint pts[2], const Descriptor& desc)
        : SkGradientShaderBase(desc, pointsToUnit(pts)), fStart(pts[0]), fEnd(pts[1]) {}

    bool asGradient(skc::GradientInfo* info) const override {
        this->describe(info);
        info->kind = skc::GradientInfo::Kind::kLinear;
        info->points[0] = fStart;
        info->points[1] = fEnd;
        return true;
    }

    // Along a row t moves by a constant step, which the row mapping already gives as x.
    bool computeT(const float* xs, const float*, int count, float* t, bool*) const override {
        std::copy(xs, xs + count, t);
        return false;
    }

    const char* getTypeName() const override { return "SkLinearGradient"; }

private:
    SkPoint fStart;
    SkPoint fEnd;
};

} // namespace

sk_sp<SkShader> SkGradientShader::MakeLinear(const SkPoint pts[2], const SkColor4f colors[],
                                             sk_sp<SkColorSpace>, const SkScalar pos[], int count,
                                             SkTileMode mode, uint32_t flags, const SkMatrix* localMatrix) {
    if (!pts || !std::isfinite((pts[1] - pts[0]).length())) {
        return nullptr;
    }
    if (!skc::validGradient(colors, count, mode)) {
        return nullptr;
    }
    if (count == 1) {
        return SkShaders::Color(colors[0], nullptr);
    }
    if (!skc::validLocalMatrix(localMatrix)) {
        return nullptr;
    }
    if ((pts[1] - pts[0]).length() <= SkGradientShaderBase::kDegenerateThreshold) {
        // The limit is two half planes of the end colours split by an undefined line; the last colour
        // is the stable choice.
        return skc::makeDegenerateGradient(colors, pos, count, mode);
    }
    return sk_make_sp<SkLinearGradient>(
        pts, SkGradientShaderBase::Descriptor{colors, pos, count, mode, flags, localMatrix});
}
