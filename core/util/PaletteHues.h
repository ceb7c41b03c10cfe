#pragma once

#include "core/values/Color.h"

#include <array>

// Helpers the palette generators share: HSV as the 2D drawing library converts it, and the hue
// offsets of the HSV wheel's rules.
namespace orrery::palette {

struct Hsv {
    float hue = 0;
    float saturation = 0;
    float value = 0;
};

Hsv toHsv(Color color);
// Alpha 255.
Color fromHsv(const Hsv& hsv);
Color fromHsv(float hue, float saturation, float value);

// Floating remainder that keeps the sign of x.
float wrapHue(float x);

// Offset of colour i (from 1) from the base hue under the HSV wheel's complementary rule.
float complementaryOffset(int i);
// Offsets of the square and rectangular rules of the HSV wheel.
float squareOffset(int i);
float rectangularOffset(int i);
float goldenRatioOffset(int i);
// The value of colour i of the monochromatic rule: it falls in equal steps by at most 0.5.
float monochromaticValue(float value, int i, int count);

} // namespace orrery::palette
