#pragma once

#include "core/values/Num.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace orrery {

// What the dynamics solver reads back from its cache: one record per body
// number.
class SolverReadData {
public:
    struct BodyCache {
        std::vector<num2<double>> positions;
        std::vector<double> rotations;
        std::optional<int> index;
        int frame = 0;

        // Points within 0.001, everything else exactly.
        bool operator==(const BodyCache& other) const = default;
    };

    using BodyCacheMap = std::unordered_map<int, BodyCache>;

    // Same keys with equal caches; insertion order plays no part.
    bool operator==(const SolverReadData& other) const = default;

    BodyCacheMap bodies;
};

} // namespace orrery
