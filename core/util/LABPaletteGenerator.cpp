#include "core/util/ColorPaletteGenerator.h"
#include "core/util/LabColor.h"
#include "core/util/PaletteHues.h"

#include <algorithm>
#include <optional>

namespace orrery {

namespace {

// Colour i (from 1) of a rule, as an offset from the base hue; none where the rule stops.
std::optional<float> labOffset(PaletteType type, int i) {
    const float sign = i % 2 == 0 ? 1.0f : -1.0f;
    switch (type) {
    case PaletteType::Monochromatic:
        return 0.0f;
    case PaletteType::Analogous:
        return 30.0f * float(i);
    case PaletteType::Complementary:
        // Turned about the complement: a + 45, a - 90, a + 135 ...
        return i == 1 ? 180.0f : 180.0f + sign * 45.0f * float(i - 1);
    case PaletteType::SplitComplementary:
        if (i <= 2)
            return i == 1 ? 150.0f : 210.0f;
        return sign * 30.0f * float(i - 2);
    case PaletteType::Triadic: {
        if (i <= 2)
            return i == 1 ? 120.0f : 240.0f;
        const float e = 60.0f * float(i - 2);
        const int k = (i - 3) % 3;
        return k == 0 ? e : (k == 1 ? -e : 2.0f * e);
    }
    case PaletteType::Square:
        return 90.0f * float(i);
    case PaletteType::Rectangular:
        return float(i) * (i % 2 == 1 ? 120.0f : 60.0f);
    case PaletteType::GoldenRatio:
        return float(i) * 360.0f * 0.618034f;
    }
    return std::nullopt;
}

} // namespace

std::vector<Color> LABPaletteGenerator::generate(Color base, int count, PaletteType type) {
    using namespace palette;
    std::vector<Color> colours(std::size_t(std::max(count, 1)));
    colours[0] = base;
    const Lch lch = toLch(base);
    for (int i = 1; i < count; ++i) {
        const std::optional<float> offset = labOffset(type, i);
        if (!offset)
            continue;
        Lch colour = lch;
        if (type == PaletteType::Monochromatic)
            colour.lightness -= 10.0f * float(i);
        else
            colour.hue = wrapHue(*offset + lch.hue);
        colours[i] = fromLch(colour);
    }
    return colours;
}

} // namespace orrery
