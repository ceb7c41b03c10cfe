#pragma once

#include "core/values/Color.h"

namespace orrery::palette {

// Cylindrical Lab: lightness, chroma and hue in degrees [0, 360), against the D65 white, from
// and to 8-bit sRGB in single precision.
struct Lch {
    float lightness = 0;
    float chroma = 0;
    float hue = 0;
};

Lch toLch(Color color);
// Channels out of range are clamped; alpha 255.
Color fromLch(const Lch& lch);

} // namespace orrery::palette
