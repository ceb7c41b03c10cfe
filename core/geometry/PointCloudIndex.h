#pragma once

#include "core/values/Num.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace orrery {

// Exact neighbour queries over two-dimensional positions by squared Euclidean distance, through a k-d tree
// built once. The positions are referenced, not copied: they must outlive the index unchanged. Queries
// only read the tree, so any number of threads may query at once.
class PointCloudIndex {
public:
    // A position's index in the list and its squared distance from the query point.
    using Neighbour = std::pair<size_t, double>;

    PointCloudIndex(const std::vector<num2<double>>& positions, size_t leafSize);
    ~PointCloudIndex();
    PointCloudIndex(const PointCloudIndex&) = delete;
    PointCloudIndex& operator=(const PointCloudIndex&) = delete;

    // Every position whose squared distance is below squaredRadius (strictly), nearest first; equal
    // distances in no defined order.
    void radiusQuery(num2<double> point, double squaredRadius, std::vector<Neighbour>& found) const;
    // The k nearest positions (all of them when there are fewer), nearest first.
    void nearestQuery(num2<double> point, size_t k, std::vector<Neighbour>& found) const;

private:
    struct Tree;
    std::unique_ptr<Tree> tree;
};

} // namespace orrery
