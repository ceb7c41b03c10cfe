#include "core/util/PaletteHues.h"

#include "include/core/SkColor.h"

#include <algorithm>
#include <cmath>

namespace orrery::palette {

Hsv toHsv(Color color) {
    SkScalar hsv[3];
    SkRGBToHSV(U8CPU(color.red()), U8CPU(color.green()), U8CPU(color.blue()), hsv);
    return {hsv[0], hsv[1], hsv[2]};
}

Color fromHsv(const Hsv& hsv) {
    const SkScalar values[3] = {hsv.hue, hsv.saturation, hsv.value};
    return Color(SkHSVToColor(0xFF, values));
}

Color fromHsv(float hue, float saturation, float value) {
    return fromHsv(Hsv{hue, saturation, value});
}

float wrapHue(float x) {
    return std::fmod(x, 360.0f);
}

float complementaryOffset(int i) {
    if (i == 1)
        return 180.0f;
    // The step grows by 45 at each even colour; odd colours sit opposite the even one before.
    const float step = 45.0f * float(i / 2);
    return i % 2 == 0 ? step : 180.0f + step;
}

float squareOffset(int i) {
    return 90.0f * float(i) + (i >= 4 ? -45.0f : 0.0f);
}

float rectangularOffset(int i) {
    // A running sum adding 50 at odd and 130 at even colours: 50, 180, 230, 360, 410 ...
    float sum = 0.0f;
    for (int k = 1; k <= i; ++k)
        sum += k % 2 == 1 ? 50.0f : 130.0f;
    return (i >= 4 ? -30.0f : 0.0f) + sum;
}

float goldenRatioOffset(int i) {
    return float(i) * 0.618034f * 360.0f;
}

float monochromaticValue(float value, int i, int count) {
    return value - float(i) * std::min(0.5f, value) / float(count - 1);
}

} // namespace orrery::palette
