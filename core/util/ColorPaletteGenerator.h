#pragma once

#include "core/values/Color.h"

#include <cstdint>
#include <vector>

namespace orrery {

enum class PaletteType : int32_t {
    Monochromatic = 0,
    Analogous = 1,
    Complementary = 2,
    SplitComplementary = 3,
    Triadic = 4,
    Square = 5,
    Rectangular = 6,
    GoldenRatio = 7,
};

enum class PaletteColorSpace : int32_t {
    RGB = 0,
    LAB = 1,
    CMY = 2,
};

// Builds a palette of related colours around a base colour by a harmony rule, in one colour
// space. The result holds `count` colours (count of 2 or more): the base unchanged first, then the
// rule's colours, opaque; where the rule defines fewer, the rest stay opaque black.
class ColorPaletteGenerator {
public:
    virtual ~ColorPaletteGenerator() = default;
    virtual std::vector<Color> generate(Color base, int count, PaletteType type) = 0;
};

// Hues turned around the HSV colour wheel.
class RGBPaletteGenerator : public ColorPaletteGenerator {
public:
    std::vector<Color> generate(Color base, int count, PaletteType type) override;
};

// Hues turned in cylindrical Lab (LCh), keeping lightness and chroma.
class LABPaletteGenerator : public ColorPaletteGenerator {
public:
    std::vector<Color> generate(Color base, int count, PaletteType type) override;
};

// Hues turned on the painters' cyan-magenta-yellow wheel.
class CMYPaletteGenerator : public ColorPaletteGenerator {
public:
    std::vector<Color> generate(Color base, int count, PaletteType type) override;
};

// The palette of `count` colours; a count of 1 or less gives the base alone, and the split
// complementary and triadic rules give at most 6. With `harmonize`, each colour after the first
// is softened towards the middle where the colour before it is very saturated, bright, grey or dark.
std::vector<Color> generateColorPalette(Color base, int count, PaletteType type, bool harmonize,
                                        PaletteColorSpace space);

} // namespace orrery
