#pragma once

#include "core/geometry/PointCloudIndex.h"
#include "core/values/Num.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

// The targets a subject point of the connect shape is joined to, found in a k-d tree over a copy of the
// target positions. With pairs once, an unordered pair of indices is joined at most once over the
// structure's life.
class ConnectionSearch {
public:
    using Candidate = orrery::PointCloudIndex::Neighbour;

    ConnectionSearch(const std::vector<num2<double>>& targets, double radius, int32_t limit, bool pairsOnce);

    // The targets within the radius, nearest first, at most limit of them (a negative limit keeps all).
    std::vector<Candidate> radiusQuery(num2<double> point, int64_t subject);
    // The limit nearest targets, nearest first; none for a limit of 0 or below.
    std::vector<Candidate> nearestQuery(num2<double> point, int64_t subject);
    // Drops the candidates whose pair with the subject was met before; the pair (i, i) counts too.
    void dropRepeatedPairs(std::vector<Candidate>& candidates, int64_t subject);

private:
    struct PairHash {
        size_t operator()(const std::pair<int32_t, int32_t>& pair) const {
            return std::hash<uint64_t>()(uint64_t(uint32_t(pair.first)) << 32 | uint32_t(pair.second));
        }
    };

    std::vector<num2<double>> positions;
    std::unique_ptr<orrery::PointCloudIndex> tree;
    double radius;
    int32_t limit;
    bool pairsOnce;
    std::unordered_set<std::pair<int32_t, int32_t>, PairHash> connectedPairs;
};
