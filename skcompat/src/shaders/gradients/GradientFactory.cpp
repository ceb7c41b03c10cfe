#include "src/shaders/gradients/GradientFactory.h"

#include "include/core/SkColorSpace.h"
#include "src/shaders/gradients/GradientColors.h"

namespace skc {

bool validGradient(const SkColor4f colors[], int count, SkTileMode mode) {
    return colors && count >= 1 && static_cast<unsigned>(mode) < static_cast<unsigned>(kSkTileModeCount);
}

bool validLocalMatrix(const SkMatrix* localMatrix) {
    return !localMatrix || localMatrix->invert(nullptr);
}

sk_sp<SkShader> makeDegenerateGradient(const SkColor4f colors[], const SkScalar pos[], int count,
                                       SkTileMode mode) {
    switch (mode) {
    case SkTileMode::kDecal:
        return SkShaders::Empty();
    case SkTileMode::kRepeat:
    case SkTileMode::kMirror:
        return SkShaders::Color(GradientColors::Average(colors, pos, count), nullptr);
    case SkTileMode::kClamp:
        return SkShaders::Color(colors[count - 1], nullptr);
    }
    return nullptr;
}

} // namespace skc
