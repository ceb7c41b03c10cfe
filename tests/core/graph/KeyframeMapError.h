#pragma once

#include "core/geometry/Bezier.h"
#include "core/graph/BezierKeyframeFitting.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>

namespace orrery::test {

// The largest distance, in value units, between the segments the keys describe (each from a key along
// its right handle to the next key against that key's left handle) and f, at every whole frame from
// the first key to the last.
inline double largestKeyError(const KeyframeMap& keys, const std::function<double(double)>& f) {
    double largest = 0;
    for (auto it = keys.begin(); it != keys.end() && std::next(it) != keys.end(); ++it) {
        const auto next = std::next(it);
        const num2<double> a{double(it->first), it->second.numValue};
        const num2<double> d{double(next->first), next->second.numValue};
        const Bezier segment = Bezier::Make(a, {a.x + it->second.rightBez.x, a.y + it->second.rightBez.y},
                                            {d.x + next->second.leftBez.x, d.y + next->second.leftBez.y}, d);
        for (int frame = it->first; frame <= next->first; ++frame) {
            const double u = double(frame - it->first) / (next->first - it->first);
            largest = std::max(largest, std::abs(segment.pointAtX(u).y - f(frame)));
        }
    }
    return largest;
}

} // namespace orrery::test
