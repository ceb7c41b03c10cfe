#include "include/effects/SkGradientShader.h"

#include <vector>

// The SkColor forms convert the colours and defer to the SkColor4f forms.

namespace {

std::vector<SkColor4f> toColor4f(const SkColor colors[], int count) {
    std::vector<SkColor4f> result;
    if (colors && count > 0) {
        result.reserve(count);
        for (int i = 0; i < count; ++i) {
            result.push_back(SkColor4f::FromColor(colors[i]));
        }
    }
    return result;
}

const SkColor4f* dataOrNull(const std::vector<SkColor4f>& colors) {
    return colors.empty() ? nullptr : colors.data();
}

} // namespace

sk_sp<SkShader> SkGradientShader::MakeLinear(const SkPoint pts[2], const SkColor colors[],
                                             const SkScalar pos[], int count, SkTileMode mode, uint32_t flags,
                                             const SkMatrix* localMatrix) {
    auto converted = toColor4f(colors, count);
    return MakeLinear(pts, dataOrNull(converted), nullptr, pos, count, mode, flags, localMatrix);
}

sk_sp<SkShader> SkGradientShader::MakeRadial(const SkPoint& center, SkScalar radius, const SkColor colors[],
                                             const SkScalar pos[], int count, SkTileMode mode, uint32_t flags,
                                             const SkMatrix* localMatrix) {
    auto converted = toColor4f(colors, count);
    return MakeRadial(center, radius, dataOrNull(converted), nullptr, pos, count, mode, flags, localMatrix);
}

sk_sp<SkShader> SkGradientShader::MakeTwoPointConical(const SkPoint& start, SkScalar startRadius,
                                                      const SkPoint& end, SkScalar endRadius,
                                                      const SkColor colors[], const SkScalar pos[], int count,
                                                      SkTileMode mode, uint32_t flags,
                                                      const SkMatrix* localMatrix) {
    auto converted = toColor4f(colors, count);
    return MakeTwoPointConical(start, startRadius, end, endRadius, dataOrNull(converted), nullptr, pos, count,
                               mode, flags, localMatrix);
}

sk_sp<SkShader> SkGradientShader::MakeSweep(SkScalar cx, SkScalar cy, const SkColor colors[],
                                            const SkScalar pos[], int count, SkTileMode mode,
                                            SkScalar startAngle, SkScalar endAngle, uint32_t flags,
                                            const SkMatrix* localMatrix) {
    auto converted = toColor4f(colors, count);
    return MakeSweep(cx, cy, dataOrNull(converted), nullptr, pos, count, mode, startAngle, endAngle, flags,
                     localMatrix);
}
