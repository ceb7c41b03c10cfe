#include "include/effects/SkGradientShader.h"
#include "src/shaders/gradients/GradientFactory.h"
#include "src/shaders/gradients/SkGradientShaderBase.h"

#include <cmath>
#include <numbers>

namespace {

class SkSweepGradient final : public SkGradientShaderBase {
public:
    SkSweepGradient(SkScalar cx, SkScalar cy, float t0, float t1, const Descriptor& desc)
        : SkGradientShaderBase(desc, SkMatrix::Translate(-cx, -cy)), fTBias(-t0), fTScale(1 / (t1 - t0)) {}

    // Turns clockwise (y points down) from the +x axis, as a fraction of a full turn in [0, 1).
    bool computeT(const float* xs, const float* ys, int count, float* t, bool*) const override {
        constexpr float kInvTwoPi = 0.5f / std::numbers::pi_v<float>;
        for (int i = 0; i < count; ++i) {
            float turn = std::atan2(ys[i], xs[i]) * kInvTwoPi;
            turn = turn < 0 ? turn + 1.0f : turn;
            turn = turn >= 1.0f ? 0.0f : turn;
            t[i] = (turn + fTBias) * fTScale;
        }
        return false;
    }

    const char* getTypeName() const override { return "SkSweepGradient"; }

private:
    float fTBias;
    float fTScale;
};

} // namespace

sk_sp<SkShader> SkGradientShader::MakeSweep(SkScalar cx, SkScalar cy, const SkColor4f colors[],
                                            sk_sp<SkColorSpace>, const SkScalar pos[], int count,
                                            SkTileMode mode, SkScalar startAngle, SkScalar endAngle,
                                            uint32_t flags, const SkMatrix* localMatrix) {
    if (!skc::validGradient(colors, count, mode)) {
        return nullptr;
    }
    if (count == 1) {
        return SkShaders::Color(colors[0], nullptr);
    }
    if (!std::isfinite(startAngle) || !std::isfinite(endAngle) || startAngle > endAngle) {
        return nullptr;
    }
    if (!skc::validLocalMatrix(localMatrix)) {
        return nullptr;
    }
    constexpr float kThreshold = SkGradientShaderBase::kDegenerateThreshold;
    if (std::fabs(startAngle - endAngle) <= kThreshold) {
        if (mode == SkTileMode::kClamp && endAngle > kThreshold) {
            // An infinitely thin wedge at the angle: the first colour before it, the last after.
            static constexpr SkScalar kClampPos[3] = {0, 1, 1};
            SkColor4f reColors[3] = {colors[0], colors[0], colors[count - 1]};
            return MakeSweep(cx, cy, reColors, nullptr, kClampPos, 3, mode, 0, endAngle, flags, localMatrix);
        }
        return skc::makeDegenerateGradient(colors, pos, count, mode);
    }
    if (startAngle <= 0 && endAngle >= 360) {
        // t never leaves [0, 1], so every mode reads as clamp.
        mode = SkTileMode::kClamp;
    }
    return sk_make_sp<SkSweepGradient>(
        cx, cy, startAngle / 360, endAngle / 360,
        SkGradientShaderBase::Descriptor{colors, pos, count, mode, flags, localMatrix});
}
