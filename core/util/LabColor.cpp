#include "core/util/LabColor.h"

#include <algorithm>
#include <cmath>

namespace orrery::palette {

namespace {

constexpr float kWhiteX = 0.95047f;
constexpr float kWhiteZ = 1.08883f;
constexpr float kDegrees = 57.29577951308232f;

float toLinear(int channel) {
    const float c = float(channel) / 255.0f;
    return c > 0.04045f ? std::pow((c + 0.055f) / 1.055f, 2.4f) : c / 12.92f;
}

int fromLinear(float c) {
    const float s = c > 0.0031308f ? 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f : 12.92f * c;
    return int(std::clamp(s, 0.0f, 1.0f) * 255.0f);
}

float labF(float t) {
    return t > 0.008856f ? std::pow(t, 1.0f / 3.0f) : 7.787f * t + 16.0f / 116.0f;
}

float labInverse(float f) {
    const float cube = f * f * f;
    return cube > 0.008856f ? cube : (f - 16.0f / 116.0f) / 7.787f;
}

} // namespace

Lch toLch(Color color) {
    const float r = toLinear(color.red());
    const float g = toLinear(color.green());
    const float b = toLinear(color.blue());
    const float x = 0.4124564f * r + 0.3575761f * g + 0.1804375f * b;
    const float y = 0.2126729f * r + 0.7151522f * g + 0.072175f * b;
    const float z = 0.0193339f * r + 0.119192f * g + 0.9503041f * b;
    const float fx = labF(x / kWhiteX);
    const float fy = labF(y);
    const float fz = labF(z / kWhiteZ);
    const float a = 500.0f * (fx - fy);
    const float bb = 200.0f * (fy - fz);
    float hue = std::atan2(bb, a) * kDegrees;
    if (hue < 0.0f)
        hue += 360.0f;
    return {116.0f * fy - 16.0f, std::sqrt(a * a + bb * bb), hue};
}

Color fromLch(const Lch& lch) {
    const float a = lch.chroma * std::cos(lch.hue / kDegrees);
    const float b = lch.chroma * std::sin(lch.hue / kDegrees);
    const float fy = (lch.lightness + 16.0f) / 116.0f;
    const float fx = a / 500.0f + fy;
    const float fz = fy - b / 200.0f;
    const float x = kWhiteX * labInverse(fx);
    const float y = lch.lightness > 7.999625f ? fy * fy * fy : lch.lightness / 903.3f;
    const float z = kWhiteZ * labInverse(fz);
    const float r = 3.2404542f * x - 1.5371385f * y - 0.4985314f * z;
    const float g = -0.969266f * x + 1.8760108f * y + 0.041556f * z;
    const float bl = 0.0556434f * x - 0.2040259f * y + 1.0572252f * z;
    return Color::fromArgb(255, fromLinear(r), fromLinear(g), fromLinear(bl));
}

} // namespace orrery::palette
