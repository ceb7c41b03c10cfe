#include "core/util/ColorPaletteGenerator.h"
#include "core/util/PaletteHues.h"

#include <algorithm>
#include <cmath>

namespace orrery {

namespace {

using palette::fromHsv;
using palette::Hsv;
using palette::wrapHue;

float positiveHue(float x) {
    const float wrapped = wrapHue(x);
    return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

// Where an HSV hue sits on the cyan-magenta-yellow wheel.
float wheel(float hue) {
    const float x = positiveHue(hue);
    if (x <= 60.0f)
        return x + 300.0f;
    if (x <= 120.0f)
        return x - 60.0f;
    if (x <= 240.0f)
        return x;
    if (x <= 300.0f)
        return x - 240.0f;
    return x - 300.0f;
}

// The colour at an angle of the cyan-magenta-yellow wheel.
Color wheelColour(float angle) {
    const float a = positiveHue(angle + 120.0f);
    float cyan = 0, magenta = 0, yellow = 0;
    if (a < 60.0f) {
        cyan = 1;
        magenta = a / 60.0f;
    } else if (a < 120.0f) {
        cyan = (120.0f - a) / 60.0f;
        magenta = 1;
    } else if (a < 180.0f) {
        magenta = 1;
        yellow = (a - 120.0f) / 60.0f;
    } else if (a < 240.0f) {
        magenta = (240.0f - a) / 60.0f;
        yellow = 1;
    } else if (a < 300.0f) {
        cyan = (a - 240.0f) / 60.0f;
        yellow = 1;
    } else {
        cyan = 1;
        yellow = (360.0f - a) / 60.0f;
    }
    return Color::fromArgb(255, int((1 - cyan) * 255), int((1 - magenta) * 255), int((1 - yellow) * 255));
}

} // namespace

std::vector<Color> CMYPaletteGenerator::generate(Color base, int count, PaletteType type) {
    std::vector<Color> colours(std::size_t(std::max(count, 1)));
    colours[0] = base;
    const Hsv hsv = palette::toHsv(base);
    const float w = wheel(hsv.hue);
    const auto direct = [&](float hue) { return fromHsv(wrapHue(hue), hsv.saturation, hsv.value); };
    // The hue of the wheel's colour at the angle, with the base's saturation and value.
    const auto wheeled = [&](float hue) {
        return fromHsv(palette::toHsv(wheelColour(wrapHue(hue))).hue, hsv.saturation, hsv.value);
    };
    for (int i = 1; i < count; ++i) {
        switch (type) {
        case PaletteType::Monochromatic:
            colours[i] = fromHsv(w, hsv.saturation, palette::monochromaticValue(hsv.value, i, count));
            break;
        case PaletteType::Analogous:
            colours[i] = direct(60.0f / float(count - 1) * float(i) + w);
            break;
        case PaletteType::Complementary:
            colours[i] = i == 1 ? wheeled(w + 180.0f) : direct(palette::complementaryOffset(i) + w);
            break;
        case PaletteType::SplitComplementary:
        case PaletteType::Triadic: {
            const bool split = type == PaletteType::SplitComplementary;
            const float first = split ? 150.0f : 120.0f;
            const float second = split ? 210.0f : 240.0f;
            const float offsets[] = {180.0f, 180.0f + first, 180.0f + second};
            if (i <= 2)
                colours[i] = wheeled(w + (i == 1 ? first : second));
            else if (i <= 5)
                colours[i] = direct(w + offsets[i - 3]);
            break;
        }
        case PaletteType::Square:
            colours[i] = direct(palette::squareOffset(i) + w);
            break;
        case PaletteType::Rectangular:
            colours[i] = direct(palette::rectangularOffset(i) + w);
            break;
        case PaletteType::GoldenRatio:
            colours[i] = direct(palette::goldenRatioOffset(i) + w);
            break;
        }
    }
    return colours;
}

} // namespace orrery
