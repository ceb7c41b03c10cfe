#include "core/nodes/shapes/ConnectionSearch.h"

#include <algorithm>

ConnectionSearch::ConnectionSearch(const std::vector<num2<double>>& targets, double radius, int32_t limit,
                                   bool pairsOnce)
    : positions(targets), tree(std::make_unique<orrery::PointCloudIndex>(positions, 10)), radius(radius),
      limit(limit), pairsOnce(pairsOnce) {}

std::vector<ConnectionSearch::Candidate> ConnectionSearch::radiusQuery(num2<double> point, int64_t subject) {
    std::vector<Candidate> found;
    tree->radiusQuery(point, radius * radius, found);
    // Compared unsigned, a negative limit keeps every result.
    if (uint64_t(int64_t(limit)) < found.size())
        found.resize(size_t(limit));
    if (pairsOnce)
        dropRepeatedPairs(found, subject);
    return found;
}

std::vector<ConnectionSearch::Candidate> ConnectionSearch::nearestQuery(num2<double> point, int64_t subject) {
    std::vector<Candidate> found;
    if (limit > 0)
        tree->nearestQuery(point, size_t(limit), found);
    if (pairsOnce)
        dropRepeatedPairs(found, subject);
    return found;
}

void ConnectionSearch::dropRepeatedPairs(std::vector<Candidate>& candidates, int64_t subject) {
    std::erase_if(candidates, [&](const Candidate& candidate) {
        const auto a = int32_t(subject);
        const auto b = int32_t(candidate.first);
        return !connectedPairs.insert({std::min(a, b), std::max(a, b)}).second;
    });
}
