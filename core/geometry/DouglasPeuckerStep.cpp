#include "core/geometry/DouglasPeuckerStep.h"

#include <utility>

namespace orrery {

double segmentDistanceSquared(num2<double> p, num2<double> a, num2<double> b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    num2<double> closest = a;
    if (dx != 0.0 || dy != 0.0) {
        const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
        if (t > 1.0) {
            closest = b;
        } else if (t > 0.0) {
            closest = num2<double>{a.x + t * dx, a.y + t * dy};
        }
    }
    return (p.x - closest.x) * (p.x - closest.x) + (p.y - closest.y) * (p.y - closest.y);
}

void douglasPeuckerStep(const std::vector<num2<double>>& points, uint64_t first, uint64_t last, double limit,
                        std::vector<num2<double>>& keptPoints, std::vector<uint64_t>& keptIndices) {
    // Work items in the order the recursive step would meet them: a span to split, or a point to
    // keep once everything before it is done.
    struct Item {
        uint64_t first;
        uint64_t last;
        bool keep;
    };
    std::vector<Item> stack{{first, last, false}};
    while (!stack.empty()) {
        const Item item = stack.back();
        stack.pop_back();
        if (item.keep) {
            keptPoints.push_back(points[item.first]);
            keptIndices.push_back(item.first);
            continue;
        }
        if (item.first + 1 >= item.last) {
            continue;
        }
        double farthest = limit;
        uint64_t found = item.last;
        for (uint64_t i = item.first + 1; i < item.last; ++i) {
            const double distance = segmentDistanceSquared(points[i], points[item.first], points[item.last]);
            if (distance > farthest) {
                farthest = distance;
                found = i;
            }
        }
        if (found == item.last) {
            continue;
        }
        // Pushed in reverse: the left span, then the point, then the right span come off first.
        if (found + 1 < item.last) {
            stack.push_back({found, item.last, false});
        }
        stack.push_back({found, found, true});
        if (found > item.first + 1) {
            stack.push_back({item.first, found, false});
        }
    }
}

} // namespace orrery
