#pragma once

#include "core/geometry/Shader.h"
#include "core/values/Color.h"

#include <vector>

// A flat fill colour with optional shader layers, bottom first.
class VectorFill {
public:
    VectorFill() = default;
    explicit VectorFill(Color color) : color(color) {}

    // Fills never compare equal: a consumer must always take a new one.
    bool operator==(const VectorFill&) const { return false; }

    Color color{0xff000000u};
    double alpha = 1.0;
    std::vector<Shader> shaders;
};
