#pragma once

#include "include/core/SkPath.h"

#include <cmath>

// 1,000 cubic segments meandering across a 1920 by 1080 frame, shared by the stroking and
// measuring benchmarks so their timings compare.
inline SkPath meanderPath() {
    SkPath p;
    p.moveTo(0, 540);
    for (int i = 0; i < 1000; ++i) {
        const float x = 1.92f * (i + 1);
        const float y = 540 + 400 * std::sin(i * 0.37f);
        p.cubicTo(x - 1.2f, y - 150, x - 0.6f, y + 150, x, y);
    }
    return p;
}
