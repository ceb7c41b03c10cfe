#include "bench/core/nodes/ShippedGraph.h"
#include "core/geometry/PolyMesh.h"
#include "core/nodes/CompNode.h"
#include "core/nodes/data/PointData.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

PointData scattered(int count, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> coordinate(-500.0, 500.0);
    PointData points;
    for (int i = 0; i < count; ++i) {
        const double x = coordinate(random);
        points.positions.push_back({x, coordinate(random)});
    }
    return points;
}

// A composition of 1000x1000 and a point set type whose stored "out" is read.
class RoutingScene : public orrery::bench::ShippedGraph {
public:
    RoutingScene() {
        defineIndexValue("benchIndexFraction", 1.0 / 2000);
        registry.registerDefinitions(registry.definition("distribution")->createInherited("benchPoints"));
        comp = dynamic_cast<CompNode*>(add("compNode", nullptr));
        comp->setResolution({1000, 1000});
    }

    NodeBase* points(const PointData& data) {
        NodeBase* node = add("benchPoints", nullptr);
        node->setAttr("out", Var(data));
        return node;
    }

    CompNode* comp = nullptr;
};

// Evaluates the node's mesh, each time after switching the attribute between two values, and counts its
// submeshes.
void evaluateAlternating(benchmark::State& state, NodeBase* node, const std::string& attribute, double a,
                         double b, const std::string& counter) {
    double value = a;
    for (auto _ : state) {
        value = value == a ? b : a;
        node->setAttr(attribute, Var(value));
        const Var result = node->getAttr("polyMesh");
        state.counters[counter] = double(result.as<PolyMesh>().submeshes.size());
    }
}

// 2,000 routes over 20,000 scattered points, from points all round the outline of a 1000x1000 square to
// the point halfway round it; by the 10 nearest neighbours (0) or within the search radius (1).
void BM_ShortestPaths(benchmark::State& state) {
    RoutingScene scene;
    NodeBase* node = scene.add("shortestPath", scene.comp);
    NodeBase* outline = scene.add("backgroundShape", nullptr);
    outline->setAttr("resolution", Var(num2<int>{1000, 1000}));
    scene.connect(scene.points(scattered(20000, 7)), "id", node, "distribution");
    scene.connect(outline, "id", node, "inputShape");
    scene.connect(scene.add("benchIndexFraction", nullptr), "out", node, "startParam");
    node->setAttr("count", Var(2000));
    node->setAttr("endParam", Var(0.5));
    node->setAttr("useSearchRadius", Var(state.range(0) == 1));
    evaluateAlternating(state, node, "searchRadius", 12, 12.5, "routes");
}
BENCHMARK(BM_ShortestPaths)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Radius mode between 5,000 subject and 5,000 target points scattered over 1000x1000: every subject point
// joined to at most 3 targets within 20.
void BM_ConnectShapeRadius(benchmark::State& state) {
    RoutingScene scene;
    NodeBase* node = scene.add("connectShape", scene.comp);
    scene.connect(scene.points(scattered(5000, 11)), "id", node, "sourceGenerator");
    scene.connect(scene.points(scattered(5000, 13)), "id", node, "targetGenerator");
    node->setAttr("targetMode", Var(0));
    node->setAttr("maxConnections", Var(1 << 30));
    evaluateAlternating(state, node, "distance", 20, 20.5, "connections");
}
BENCHMARK(BM_ConnectShapeRadius)->Unit(benchmark::kMillisecond);

} // namespace
