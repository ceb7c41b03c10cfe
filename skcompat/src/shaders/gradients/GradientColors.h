#pragma once

#include "include/core/SkColor.h"
#include "include/core/SkScalar.h"

#include <vector>

namespace skc {

// A gradient's colour stops as skia keeps them: positions pinned to [0, 1] and made increasing, with
// the first and last colours repeated at 0 and 1 when the positions stop short. Evenly spaced
// positions are dropped (positions() is empty).
class GradientColors {
public:
    // count is at least 2.
    GradientColors(const SkColor4f colors[], const SkScalar pos[], int count);

    const std::vector<SkColor4f>& colors() const { return fColors; }
    const std::vector<float>& positions() const { return fPositions; }
    bool isOpaque() const;

    // Mean colour over t in [0, 1] of the stops as given (unpremultiplied).
    static SkColor4f Average(const SkColor4f colors[], const SkScalar pos[], int count);

private:
    std::vector<SkColor4f> fColors;
    std::vector<float> fPositions;
};

} // namespace skc
