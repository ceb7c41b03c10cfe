#pragma once

#include "core/nodes/ShapeNode.h"
#include "core/values/Num.h"

#include <cstdint>
#include <vector>

class PolyMesh;

namespace orrery {
class PointCloudIndex;
} // namespace orrery

// Routes through the point cloud of the distribution on "distribution": for each path asked for, a start
// and an end point on the outline of the shape on "inputShape", joined by a best-first search that hops
// from cloud point to cloud point. Each route is an open polyline, a submesh of the output.
class ShortestPath : public ShapeNode {
public:
    // One record of the route search: costs and estimates are squared lengths, so no root is taken.
    struct RouteNode {
        num2<double> position;
        double cost = 0.0;
        double estimate = 0.0;
        uint64_t parent = 0;
    };

    void setup() override;
    // Marks every point of the cloud.
    void renderDebug(SkCanvas* canvas, const SkMatrix& view) override;
    void computePolyMesh(Var& out, InputManager& in);

    // The route from start to end: start, the cloud points hopped through and the point that came within
    // the search radius of the end; empty when the search ends without arriving.
    static std::vector<num2<double>> findRoute(num2<double> start, num2<double> end,
                                               const orrery::PointCloudIndex& tree,
                                               const std::vector<num2<double>>& positions,
                                               bool useSearchRadius, double searchRadius);

private:
    // What the meshes of one evaluation share.
    struct Evaluation;

    void forEachMeshAtLevel(const PolyMesh& mesh, int depth, Evaluation& state);
    void generatePaths(const PolyMesh& mesh, const SkMatrix& transform, int count, PolyMesh& result,
                       int sequence, bool useSearchRadius, Evaluation& state);
};
