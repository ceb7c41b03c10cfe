#include "core/geometry/PolylineSimplification.h"

#include "core/geometry/DouglasPeuckerStep.h"

namespace orrery {

std::pair<std::vector<num2<double>>, std::vector<size_t>>
douglasPeuckerAlgorithm(const std::vector<num2<double>>& points, double epsilon) {
    std::vector<size_t> kept;
    const size_t n = points.size();
    if (n == 1) {
        kept = {0};
    } else if (n == 2) {
        kept = {0, 1};
    } else if (n >= 3) {
        std::vector<num2<double>> keptPoints;
        std::vector<uint64_t> keptIndices;
        douglasPeuckerStep(points, 0, n - 1, epsilon * epsilon, keptPoints, keptIndices);
        kept.push_back(0);
        kept.insert(kept.end(), keptIndices.begin(), keptIndices.end());
        kept.push_back(n - 1);
    }
    return {points, kept};
}

} // namespace orrery
