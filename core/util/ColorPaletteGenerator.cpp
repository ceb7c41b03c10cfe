#include "core/util/ColorPaletteGenerator.h"
#include "core/util/PaletteHues.h"

#include <memory>

namespace orrery {

namespace {

std::unique_ptr<ColorPaletteGenerator> generatorFor(PaletteColorSpace space) {
    switch (space) {
    case PaletteColorSpace::LAB:
        return std::make_unique<LABPaletteGenerator>();
    case PaletteColorSpace::CMY:
        return std::make_unique<CMYPaletteGenerator>();
    case PaletteColorSpace::RGB:
        break;
    }
    return std::make_unique<RGBPaletteGenerator>();
}

// Each colour is judged on the one before it: strong saturation or brightness is lowered, weak
// raised, by the first rule that holds.
void harmonise(std::vector<Color>& colours) {
    palette::Hsv previous = palette::toHsv(colours.front());
    for (std::size_t i = 1; i < colours.size(); ++i) {
        palette::Hsv hsv = palette::toHsv(colours[i]);
        if (previous.saturation > 0.8f)
            hsv.saturation = hsv.saturation - 0.18f > 0.0f ? hsv.saturation - 0.18f : 0.0f;
        else if (previous.value > 0.8f)
            hsv.value = hsv.value - 0.18f > 0.0f ? hsv.value - 0.18f : 0.0f;
        else if (previous.saturation < 0.2f)
            hsv.saturation = hsv.saturation + 0.2f < 1.0f ? hsv.saturation + 0.2f : 1.0f;
        else if (previous.value < 0.2f)
            hsv.value = hsv.value + 0.2f < 1.0f ? hsv.value + 0.2f : 1.0f;
        colours[i] = palette::fromHsv(hsv);
        previous = hsv;
    }
}

} // namespace

std::vector<Color> generateColorPalette(Color base, int count, PaletteType type, bool harmonize,
                                        PaletteColorSpace space) {
    if (count <= 1)
        return {base};
    if ((type == PaletteType::SplitComplementary || type == PaletteType::Triadic) && count > 6)
        count = 6;
    std::vector<Color> colours = generatorFor(space)->generate(base, count, type);
    if (harmonize)
        harmonise(colours);
    return colours;
}

} // namespace orrery
