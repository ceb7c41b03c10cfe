#include "src/shaders/gradients/GradientColors.h"

#include <algorithm>
#include <cmath>

namespace skc {

GradientColors::GradientColors(const SkColor4f colors[], const SkScalar pos[], int count) {
    if (!pos) {
        fColors.assign(colors, colors + count);
        return;
    }
    bool dummyFirst = pos[0] != 0;
    bool dummyLast = pos[count - 1] != 1;
    if (dummyFirst) {
        fColors.push_back(colors[0]);
    }
    fColors.insert(fColors.end(), colors, colors + count);
    if (dummyLast) {
        fColors.push_back(colors[count - 1]);
    }

    float prev = 0;
    fPositions.push_back(prev);
    int start = dummyFirst ? 0 : 1;
    int end = count + (dummyLast ? 1 : 0);
    bool uniform = true;
    float step = pos[start] - prev;
    for (int i = start; i < end; ++i) {
        float curr = (i == count) ? 1.0f : std::clamp(pos[i], prev, 1.0f);
        uniform &= std::fabs(step - (curr - prev)) <= 1.0f / (1 << 12);
        fPositions.push_back(curr);
        prev = curr;
    }
    if (uniform) {
        fPositions.clear();
    }
}

bool GradientColors::isOpaque() const {
    return std::all_of(fColors.begin(), fColors.end(), [](const SkColor4f& c) { return c.fA == 1.0f; });
}

SkColor4f GradientColors::Average(const SkColor4f colors[], const SkScalar pos[], int count) {
    // Each interval contributes its width times the mean of its end colours; with positions, the
    // first and last colours also fill the implicit intervals up to 0 and 1.
    float sum[4] = {0, 0, 0, 0};
    auto add = [&](float weight, const SkColor4f& c) {
        for (int k = 0; k < 4; ++k) {
            sum[k] += weight * c[k];
        }
    };
    for (int i = 0; i < count - 1; ++i) {
        float width;
        if (pos) {
            float p0 = std::clamp(pos[i], 0.0f, 1.0f);
            float p1 = std::clamp(pos[i + 1], p0, 1.0f);
            width = p1 - p0;
            if (i == 0 && p0 > 0) {
                add(p0, colors[0]);
            }
            if (i == count - 2 && p1 < 1) {
                add(1 - p1, colors[count - 1]);
            }
        } else {
            width = 1.0f / (count - 1);
        }
        add(0.5f * width, colors[i]);
        add(0.5f * width, colors[i + 1]);
    }
    return {sum[0], sum[1], sum[2], sum[3]};
}

} // namespace skc
