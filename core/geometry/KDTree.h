#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

// One node of a KDTree; a node with an empty point stands for a missing subtree
// or a missing result.
class KDNode {
public:
    KDNode() = default;
    KDNode(const std::vector<double>& point, const size_t& index, const std::shared_ptr<KDNode>& left,
           const std::shared_ptr<KDNode>& right);
    KDNode(const std::pair<std::vector<double>, size_t>& pointIndex, const std::shared_ptr<KDNode>& left,
           const std::shared_ptr<KDNode>& right);
    ~KDNode() = default;

    // Throws std::out_of_range past the point's last coordinate.
    double coord(const size_t& axis);
    explicit operator bool();
    explicit operator std::vector<double>();
    explicit operator size_t();
    explicit operator std::pair<std::vector<double>, size_t>();

    size_t index = 0;
    std::vector<double> point;
    std::shared_ptr<KDNode> left;
    std::shared_ptr<KDNode> right;
};

// Nearest-point and fixed-radius queries over points of any one dimension. Built
// once and never changed, so any number of threads may query it at once. Answers
// carry each point's position in the list the tree was built from. A query point
// with fewer coordinates than the stored points throws std::out_of_range.
class KDTree {
public:
    using Point = std::vector<double>;
    using PointIndex = std::pair<Point, size_t>;
    using PointIndexArr = std::vector<PointIndex>;

    explicit KDTree(std::vector<Point> points);

    Point nearest_point(const Point& query);
    size_t nearest_index(const Point& query);
    PointIndex nearest_pointIndex(const Point& query);
    PointIndexArr neighborhood(const Point& query, const double& radius);
    std::vector<Point> neighborhood_points(const Point& query, const double& radius);
    std::vector<size_t> neighborhood_indices(const Point& query, const double& radius);
    bool has_neighborhood(const Point& query, const double& radius);

private:
    std::shared_ptr<KDNode> make_tree(const PointIndexArr::iterator& begin,
                                      const PointIndexArr::iterator& end, const size_t& length,
                                      const size_t& level);
    std::shared_ptr<KDNode> nearest_(const std::shared_ptr<KDNode>& branch, const Point& query,
                                     const size_t& level, const std::shared_ptr<KDNode>& best,
                                     const double& bestDistance);
    std::shared_ptr<KDNode> nearest_(const Point& query);
    PointIndexArr neighborhood_(const std::shared_ptr<KDNode>& branch, const Point& query,
                                const double& radius, const size_t& level);
    bool has_neighborhood_(const std::shared_ptr<KDNode>& branch, const Point& query, const double& radius,
                           const size_t& level);

    std::shared_ptr<KDNode> root;
    std::shared_ptr<KDNode> sentinel;
};
