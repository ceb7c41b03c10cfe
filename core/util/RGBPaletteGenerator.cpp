#include "core/util/ColorPaletteGenerator.h"
#include "core/util/PaletteHues.h"

#include <algorithm>
#include <optional>

namespace orrery {

namespace {

constexpr float kSplitComplementary[] = {150.0f, 210.0f, 180.0f, 180.0f + 150.0f, 180.0f + 210.0f};
constexpr float kTriadic[] = {120.0f, 240.0f, 180.0f, 180.0f + 120.0f, 180.0f + 240.0f};

} // namespace

std::vector<Color> RGBPaletteGenerator::generate(Color base, int count, PaletteType type) {
    using namespace palette;
    std::vector<Color> colours(std::size_t(std::max(count, 1)));
    colours[0] = base;
    const Hsv hsv = toHsv(base);
    for (int i = 1; i < count; ++i) {
        std::optional<float> offset;
        switch (type) {
        case PaletteType::Monochromatic:
            colours[i] = fromHsv(hsv.hue, hsv.saturation, monochromaticValue(hsv.value, i, count));
            break;
        case PaletteType::Analogous:
            offset = 60.0f / float(count - 1) * float(i);
            break;
        case PaletteType::Complementary:
            offset = complementaryOffset(i);
            break;
        case PaletteType::SplitComplementary:
            if (i <= 5)
                offset = kSplitComplementary[i - 1];
            break;
        case PaletteType::Triadic:
            if (i <= 5)
                offset = kTriadic[i - 1];
            break;
        case PaletteType::Square:
            offset = squareOffset(i);
            break;
        case PaletteType::Rectangular:
            offset = rectangularOffset(i);
            break;
        case PaletteType::GoldenRatio:
            offset = goldenRatioOffset(i);
            break;
        }
        if (offset)
            colours[i] = fromHsv(wrapHue(*offset + hsv.hue), hsv.saturation, hsv.value);
    }
    return colours;
}

} // namespace orrery
