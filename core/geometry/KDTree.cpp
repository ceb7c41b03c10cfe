#include "core/geometry/KDTree.h"

#include <algorithm>
#include <stdexcept>

namespace {

double at(const std::vector<double>& v, size_t i) {
    if (i >= v.size())
        throw std::out_of_range("invalid vector subscript");
    return v[i];
}

// Squared distance over a's coordinates; no square root is ever needed.
double dist2(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0.0;
    for (size_t i = 0; i < a.size(); ++i) {
        const double d = at(a, i) - at(b, i);
        sum += d * d;
    }
    return sum;
}

bool isEmpty(const std::shared_ptr<KDNode>& node) {
    return !node || node->point.empty();
}

} // namespace

KDNode::KDNode(const std::vector<double>& point, const size_t& index, const std::shared_ptr<KDNode>& left,
               const std::shared_ptr<KDNode>& right)
    : index(index), point(point), left(left), right(right) {}

KDNode::KDNode(const std::pair<std::vector<double>, size_t>& pointIndex, const std::shared_ptr<KDNode>& left,
               const std::shared_ptr<KDNode>& right)
    : KDNode(pointIndex.first, pointIndex.second, left, right) {}

double KDNode::coord(const size_t& axis) {
    return at(point, axis);
}

KDNode::operator bool() {
    return !point.empty();
}

KDNode::operator std::vector<double>() {
    return point;
}

KDNode::operator size_t() {
    return index;
}

KDNode::operator std::pair<std::vector<double>, size_t>() {
    return {point, index};
}

KDTree::KDTree(std::vector<Point> points) : sentinel(std::make_shared<KDNode>()) {
    PointIndexArr list;
    list.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        list.emplace_back(std::move(points[i]), i);
    root = make_tree(list.begin(), list.end(), list.size(), 0);
}

std::shared_ptr<KDNode> KDTree::make_tree(const PointIndexArr::iterator& begin,
                                          const PointIndexArr::iterator& end, const size_t& length,
                                          const size_t& level) {
    if (begin == end)
        return std::make_shared<KDNode>();
    const size_t dim = begin->first.size();
    if (length > 1)
        std::sort(begin, end, [&level](const PointIndex& a, const PointIndex& b) {
            return at(a.first, level) < at(b.first, level);
        });
    const auto middle = begin + static_cast<std::ptrdiff_t>(length / 2);
    const size_t leftLength = length / 2;
    const size_t rightLength = length - length / 2 - 1;
    std::shared_ptr<KDNode> left = sentinel;
    std::shared_ptr<KDNode> right = sentinel;
    if (leftLength > 0 && dim > 0)
        left = make_tree(begin, middle, leftLength, (level + 1) % dim);
    if (rightLength > 0 && dim > 0)
        right = make_tree(middle + 1, end, rightLength, (level + 1) % dim);
    return std::make_shared<KDNode>(*middle, left, right);
}

std::shared_ptr<KDNode> KDTree::nearest_(const std::shared_ptr<KDNode>& branch, const Point& query,
                                         const size_t& level, const std::shared_ptr<KDNode>& best,
                                         const double& bestDistance) {
    if (isEmpty(branch))
        return std::make_shared<KDNode>();
    const double d = dist2(branch->point, query);
    const double dx = at(branch->point, level) - at(query, level);
    std::shared_ptr<KDNode> localBest = best;
    double localDistance = bestDistance;
    if (d < bestDistance) {
        localBest = branch;
        localDistance = d;
    }
    const std::shared_ptr<KDNode>& nearSide = dx > 0 ? branch->left : branch->right;
    const std::shared_ptr<KDNode>& farSide = dx > 0 ? branch->right : branch->left;
    const size_t next = (level + 1) % branch->point.size();
    auto consider = [&](const std::shared_ptr<KDNode>& side) {
        const std::shared_ptr<KDNode> found = nearest_(side, query, next, localBest, localDistance);
        if (isEmpty(found))
            return;
        const double distance = dist2(found->point, query);
        if (distance < localDistance) {
            localBest = found;
            localDistance = distance;
        }
    };
    consider(nearSide);
    if (dx * dx < localDistance)
        consider(farSide);
    return localBest;
}

std::shared_ptr<KDNode> KDTree::nearest_(const Point& query) {
    return nearest_(root, query, 0, root, dist2(root->point, query));
}

KDTree::Point KDTree::nearest_point(const Point& query) {
    return static_cast<Point>(*nearest_(query));
}

size_t KDTree::nearest_index(const Point& query) {
    return static_cast<size_t>(*nearest_(query));
}

KDTree::PointIndex KDTree::nearest_pointIndex(const Point& query) {
    return static_cast<PointIndex>(*nearest_(query));
}

KDTree::PointIndexArr KDTree::neighborhood_(const std::shared_ptr<KDNode>& branch, const Point& query,
                                            const double& radius, const size_t& level) {
    if (isEmpty(branch))
        return {};
    const double d = dist2(branch->point, query);
    const double dx = at(branch->point, level) - at(query, level);
    const double r2 = radius * radius;
    PointIndexArr result;
    if (d <= r2)
        result.emplace_back(branch->point, branch->index);
    const std::shared_ptr<KDNode>& nearSide = dx > 0 ? branch->left : branch->right;
    const std::shared_ptr<KDNode>& farSide = dx > 0 ? branch->right : branch->left;
    const size_t next = (level + 1) % query.size();
    PointIndexArr nearResult = neighborhood_(nearSide, query, radius, next);
    result.insert(result.end(), nearResult.begin(), nearResult.end());
    if (dx * dx < r2) {
        PointIndexArr farResult = neighborhood_(farSide, query, radius, next);
        result.insert(result.end(), farResult.begin(), farResult.end());
    }
    return result;
}

KDTree::PointIndexArr KDTree::neighborhood(const Point& query, const double& radius) {
    return neighborhood_(root, query, radius, 0);
}

std::vector<KDTree::Point> KDTree::neighborhood_points(const Point& query, const double& radius) {
    std::vector<Point> points;
    for (PointIndex& p : neighborhood(query, radius))
        points.push_back(std::move(p.first));
    return points;
}

std::vector<size_t> KDTree::neighborhood_indices(const Point& query, const double& radius) {
    std::vector<size_t> indices;
    for (const PointIndex& p : neighborhood(query, radius))
        indices.push_back(p.second);
    return indices;
}

bool KDTree::has_neighborhood_(const std::shared_ptr<KDNode>& branch, const Point& query,
                               const double& radius, const size_t& level) {
    if (isEmpty(branch))
        return false;
    const double r2 = radius * radius;
    if (dist2(branch->point, query) <= r2)
        return true;
    const double dx = at(branch->point, level) - at(query, level);
    const std::shared_ptr<KDNode>& nearSide = dx > 0 ? branch->left : branch->right;
    const std::shared_ptr<KDNode>& farSide = dx > 0 ? branch->right : branch->left;
    const size_t next = (level + 1) % query.size();
    if (has_neighborhood_(nearSide, query, radius, next))
        return true;
    return dx * dx < r2 && has_neighborhood_(farSide, query, radius, next);
}

bool KDTree::has_neighborhood(const Point& query, const double& radius) {
    return has_neighborhood_(root, query, radius, 0);
}
