#include "core/geometry/PointCloudIndex.h"

#include <nanoflann.hpp>

#include <algorithm>

namespace orrery {

namespace {

struct Cloud {
    const std::vector<num2<double>>& points;

    size_t kdtree_get_point_count() const { return points.size(); }
    double kdtree_get_pt(size_t index, size_t dimension) const {
        return dimension == 0 ? points[index].x : points[index].y;
    }
    template <typename Box> bool kdtree_get_bbox(Box&) const { return false; }
};

using CloudTree =
    nanoflann::KDTreeSingleIndexAdaptor<nanoflann::L2_Simple_Adaptor<double, Cloud>, Cloud, 2, size_t>;

} // namespace

struct PointCloudIndex::Tree {
    Tree(const std::vector<num2<double>>& positions, size_t leafSize)
        : cloud{positions}, index(2, cloud, nanoflann::KDTreeSingleIndexAdaptorParams(leafSize)) {}

    Cloud cloud;
    CloudTree index;
};

PointCloudIndex::PointCloudIndex(const std::vector<num2<double>>& positions, size_t leafSize)
    : tree(std::make_unique<Tree>(positions, leafSize)) {}

PointCloudIndex::~PointCloudIndex() = default;

void PointCloudIndex::radiusQuery(num2<double> point, double squaredRadius,
                                  std::vector<Neighbour>& found) const {
    const double query[2] = {point.x, point.y};
    tree->index.radiusSearch(query, squaredRadius, found, nanoflann::SearchParams(32, 0.0f, true));
}

void PointCloudIndex::nearestQuery(num2<double> point, size_t k, std::vector<Neighbour>& found) const {
    found.clear();
    // The result set writes k slots before it finds anything: never ask for more than the cloud holds.
    k = std::min(k, tree->cloud.points.size());
    if (k == 0)
        return;
    std::vector<size_t> indices(k);
    std::vector<double> distances(k);
    const double query[2] = {point.x, point.y};
    const size_t count = tree->index.knnSearch(query, k, indices.data(), distances.data());
    found.reserve(count);
    for (size_t i = 0; i < count; ++i)
        found.emplace_back(indices[i], distances[i]);
}

} // namespace orrery
