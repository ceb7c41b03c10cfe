#include "include/effects/SkGradientShader.h"
#include "src/shaders/gradients/GradientFactory.h"
#include "src/shaders/gradients/SkGradientShaderBase.h"
#include "src/shaders/gradients/SqrtSpan.h"

#include <cmath>
#include <utility>

namespace {

bool nearlyZero(float x, float tolerance = 1.0f / (1 << 12)) {
    return std::fabs(x) <= tolerance;
}

// The cases skia tells apart, each with its own formula for t in a normalised space.
enum class ConicalKind {
    kRadial, // concentric circles
    kStrip,  // equal radii: a band between two tangent lines
    kFocal,  // one circle's radius shrinks to a focal point somewhere on the line of centres
};

// Parameters of the focal case: the focal point is moved to the origin and the end centre to (1, 0).
struct FocalData {
    float r1 = 0;     // end radius in the normalised space
    float focalX = 0; // focal point along the line of centres, as a fraction of the distance
    bool swapped = false;

    bool isFocalOnCircle() const { return nearlyZero(1 - r1); }
    bool isWellBehaved() const { return !this->isFocalOnCircle() && r1 > 1; }

    // r0 and r1 are the radii over the distance between centres; matrix is updated to match.
    void set(float r0, float r1In, SkMatrix* matrix) {
        float r1Local = r1In;
        swapped = false;
        focalX = r0 / (r0 - r1Local);
        if (nearlyZero(focalX - 1)) {
            // The focal point is the end centre: swap the circles so it sits at the start.
            matrix->postTranslate(-1, 0);
            matrix->postScale(-1, 1);
            std::swap(r0, r1Local);
            focalX = 0;
            swapped = true;
        }
        // Maps (focalX, 0) to the origin, keeping (1, 0).
        const SkPoint from[2] = {{focalX, 0}, {1, 0}};
        const SkPoint to[2] = {{0, 0}, {1, 0}};
        SkMatrix focalMatrix;
        (void)focalMatrix.setPolyToPoly(from, to, 2);
        matrix->postConcat(focalMatrix);
        r1 = r1Local / std::fabs(1 - focalX);
        // Pre-scaling saves arithmetic in the per-pixel formulas.
        if (this->isFocalOnCircle()) {
            matrix->postScale(0.5f, 0.5f);
        } else {
            matrix->postScale(r1 / (r1 * r1 - 1), 1 / std::sqrt(std::fabs(r1 * r1 - 1)));
        }
    }
};

class SkTwoPointConicalGradient final : public SkGradientShaderBase {
public:
    SkTwoPointConicalGradient(ConicalKind kind, const SkMatrix& gradientMatrix, float r0, float r1,
                              float dCenter, const FocalData& focal, const Descriptor& desc)
        : SkGradientShaderBase(desc, gradientMatrix), fKind(kind), fR0(r0), fR1(r1), fDCenter(dCenter),
          fFocal(focal) {}

    bool computeT(const float* xs, const float* ys, int count, float* t, bool* valid) const override {
        switch (fKind) {
        case ConicalKind::kRadial: {
            // Radius over the larger radius, rescaled so r0 gives 0 and r1 gives 1.
            float dRadius = fR1 - fR0;
            float scale = std::max(fR0, fR1) / dRadius;
            float bias = -fR0 / dRadius;
            for (int i = 0; i < count; ++i) {
                t[i] = xs[i] * xs[i] + ys[i] * ys[i];
            }
            skc::sqrtSpan(t, count);
            for (int i = 0; i < count; ++i) {
                t[i] = t[i] * scale + bias;
            }
            return false;
        }
        case ConicalKind::kStrip: {
            float scaledR0 = fR0 / fDCenter;
            float r0Squared = scaledR0 * scaledR0;
            for (int i = 0; i < count; ++i) {
                float v = xs[i] + std::sqrt(r0Squared - ys[i] * ys[i]);
                valid[i] = v == v;
                t[i] = valid[i] ? v : 0.0f;
            }
            return true;
        }
        case ConicalKind::kFocal:
            this->focalT(xs, ys, count, t, valid);
            return !fFocal.isWellBehaved();
        }
        return false;
    }

    bool isOpaque() const override {
        // Pixels outside the cone are left transparent whatever the colours.
        return false;
    }

    const char* getTypeName() const override { return "SkTwoPointConicalGradient"; }

private:
    void focalT(const float* xs, const float* ys, int count, float* t, bool* valid) const {
        const float invR1 = 1 / fFocal.r1;
        const bool wellBehaved = fFocal.isWellBehaved();
        const bool onCircle = fFocal.isFocalOnCircle();
        const bool smaller = fFocal.swapped || 1 - fFocal.focalX < 0;
        for (int i = 0; i < count; ++i) {
            float x = xs[i];
            float y = ys[i];
            float v;
            if (onCircle) {
                v = x + y * y / x;
            } else if (wellBehaved) {
                v = std::sqrt(x * x + y * y) - x * invR1;
            } else if (smaller) {
                v = -std::sqrt(x * x - y * y) - x * invR1;
            } else {
                v = std::sqrt(x * x - y * y) - x * invR1;
            }
            if (!wellBehaved) {
                // Behind the focal point (t <= 0) or off the cone (NaN) the gradient is undefined.
                bool defined = v > 0;
                valid[i] = defined;
                v = defined ? v : 0.0f;
            }
            t[i] = v;
        }
        // x_t is the distance along the focal axis in units scaled by 1 / (1 - focalX); back to t. A
        // negative 1 - focalX (focal point beyond the end circle) flips the direction.
        const float f = fFocal.focalX;
        for (int i = 0; i < count; ++i) {
            float v = f + t[i] * (1 - f);
            t[i] = fFocal.swapped ? 1 - v : v;
        }
    }

    ConicalKind fKind;
    float fR0;
    float fR1;
    float fDCenter;
    FocalData fFocal;
};

} // namespace

sk_sp<SkShader> SkGradientShader::MakeTwoPointConical(const SkPoint& start, SkScalar startRadius,
                                                      const SkPoint& end, SkScalar endRadius,
                                                      const SkColor4f colors[], sk_sp<SkColorSpace>,
                                                      const SkScalar pos[], int count, SkTileMode mode,
                                                      uint32_t flags, const SkMatrix* localMatrix) {
    if (!(startRadius >= 0) || !(endRadius >= 0) || !std::isfinite(startRadius) ||
        !std::isfinite(endRadius) || !start.isFinite() || !end.isFinite()) {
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
    constexpr float kThreshold = SkGradientShaderBase::kDegenerateThreshold;
    float dCenter = SkPoint::Distance(start, end);
    if (dCenter <= kThreshold) {
        if (std::fabs(startRadius - endRadius) <= kThreshold) {
            if (mode == SkTileMode::kClamp && endRadius > kThreshold) {
                // An infinitely thin ring at the radius: the first colour inside, the last outside.
                static constexpr SkScalar kCirclePos[3] = {0, 1, 1};
                SkColor4f reColors[3] = {colors[0], colors[0], colors[count - 1]};
                return MakeRadial(start, endRadius, reColors, nullptr, kCirclePos, 3, mode, flags,
                                  localMatrix);
            }
            return skc::makeDegenerateGradient(colors, pos, count, mode);
        }
        if (startRadius <= kThreshold) {
            return MakeRadial(start, endRadius, colors, nullptr, pos, count, mode, flags, localMatrix);
        }
    }

    SkGradientShaderBase::Descriptor desc{colors, pos, count, mode, flags, localMatrix};
    SkMatrix gradientMatrix;
    FocalData focal;
    ConicalKind kind;
    if (dCenter <= kThreshold) {
        float scale = 1 / std::max(startRadius, endRadius);
        gradientMatrix.setTranslate(-end.fX, -end.fY);
        gradientMatrix.postScale(scale, scale);
        kind = ConicalKind::kRadial;
    } else {
        const SkPoint centers[2] = {start, end};
        const SkPoint unit[2] = {{0, 0}, {1, 0}};
        if (!gradientMatrix.setPolyToPoly(centers, unit, 2)) {
            return nullptr;
        }
        kind = nearlyZero(endRadius - startRadius) ? ConicalKind::kStrip : ConicalKind::kFocal;
        if (kind == ConicalKind::kFocal) {
            focal.set(startRadius / dCenter, endRadius / dCenter, &gradientMatrix);
        }
    }
    return sk_make_sp<SkTwoPointConicalGradient>(kind, gradientMatrix, startRadius, endRadius, dCenter, focal,
                                                 desc);
}
