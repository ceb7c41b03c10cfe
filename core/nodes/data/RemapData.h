#pragma once

#include "core/values/Color.h"
#include "core/values/Num.h"

// One remapping request between nodes: the number to remap and what the
// remapping node wrote back.
class RemapData {
public:
    RemapData() = default;
    RemapData(double value, Color color) : value(value), color(color) {}

    double getValue() const { return value; }
    void setValue(double v) { value = v; }
    num2<double> getValue2() const { return value2; }
    void setValue2(num2<double> v) { value2 = v; }
    Color getColor() const { return color; }
    void setColor(const Color& c) { color = c; }

    // The pair result takes no part.
    bool operator==(const RemapData& other) const { return value == other.value && color == other.color; }

    double value = 0.0;
    num2<double> value2{};
    Color color{0xff000000u};
};
