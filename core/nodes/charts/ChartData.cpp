#include "core/nodes/charts/ChartData.h"

#include "core/util/ColorPaletteGenerator.h"

#include <cmath>
#include <limits>

namespace orrery {

namespace {

int clampedInt(double value) {
    constexpr double low = std::numeric_limits<int>::min();
    constexpr double high = std::numeric_limits<int>::max();
    if (std::isnan(value) || value <= low)
        return std::numeric_limits<int>::min();
    if (value >= high)
        return std::numeric_limits<int>::max();
    return int(value);
}

} // namespace

int chartColumnKey(double column) {
    return clampedInt(std::floor(column));
}

int truncatedInt(double value) {
    return clampedInt(std::trunc(value));
}

std::vector<Color> chartPalette(int count) {
    return generateColorPalette(Color(0xFFFF24E0u), count, PaletteType::GoldenRatio, false,
                                PaletteColorSpace::RGB);
}

} // namespace orrery
