#include "bench/support/ShippedNodeTypes.h"
#include "core/geometry/Path.h"
#include "core/geometry/PolyMesh.h"
#include "core/graph/DependencyGraph.h"
#include "core/graph/InputManager.h"
#include "core/graph/NodeDefinition.h"
#include "core/graph/NodeRegistry.h"
#include "core/nodes/BindNodeTypes.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/ShapeNode.h"
#include "core/nodes/data/PointData.h"
#include "core/scene/NodeDefinitionLoader.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <utility>

namespace {

// A circle of radius 500 as one closed contour.
class RingShape : public ShapeNode {
public:
    void setup() override {
        ShapeNode::setup();
        setNodeOutput("polyMesh", &RingShape::calcShape);
    }

private:
    void calcShape(Var& out, InputManager& manager) {
        PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
        if (!mesh)
            return;
        orrery::Path ring;
        ring.addEllipse({0, 0}, {500, 500}, false);
        *mesh = PolyMesh(ring);
        applyCommon(out, manager);
    }
};

class DistributionScene {
public:
    DistributionScene() {
        orrery::bench::loadShippedNodeTypes(registry);
        NodeDefinition* ring = registry.definition("shape")->createInherited("benchRing");
        ring->setCreator([] { return std::make_unique<RingShape>(); });
        registry.registerDefinitions(ring);
    }

    NodeBase* add(const std::string& type, std::initializer_list<std::pair<std::string, Var>> attributes) {
        std::unique_ptr<NodeBase> node = registry.definition(type)->create();
        NodeBase* added = node.get();
        graph.addNode(std::move(node));
        for (const auto& [id, value] : attributes)
            added->setAttr(id, value);
        return added;
    }

    void connect(NodeBase* source, const std::string& from, NodeBase* target, const std::string& to) {
        graph.connectAttributes({source->getId(), from}, {target->getId(), to});
    }

    // Evaluates the node's set anew each iteration by changing the attribute between two values.
    static void run(benchmark::State& state, NodeBase* node, const std::string& attribute, Var a, Var b) {
        size_t points = 0;
        bool flip = false;
        for (auto _ : state) {
            node->setAttr(attribute, (flip = !flip) ? a : b);
            points = node->getAttr("out").as<PointData>().positions.size();
            benchmark::DoNotOptimize(points);
        }
        state.counters["points"] = double(points);
    }

    NodeRegistry registry;
    DependencyGraph graph;
};

// A circle of 100,000 points.
void BM_CircleDistribution(benchmark::State& state) {
    DistributionScene scene;
    NodeBase* circle =
        scene.add("circleDistribution", {{"count", Var(100000)}, {"calculateRotations", Var(true)}});
    DistributionScene::run(state, circle, "radius", Var(100.0), Var(200.0));
}
BENCHMARK(BM_CircleDistribution)->Unit(benchmark::kMillisecond);

// 100,000 points on one contour, over the whole outline (0) and per contour, in parallel (2).
void BM_PathDistribution(benchmark::State& state) {
    DistributionScene scene;
    NodeBase* ring = scene.add("benchRing", {});
    NodeBase* path = scene.add(
        "pathDistribution",
        {{"count", Var(100000)}, {"calculateRotations", Var(true)}, {"mode", Var(short(state.range(0)))}});
    scene.connect(ring, "id", path, "inputShape");
    DistributionScene::run(state, path, "travel", Var(0.0), Var(10.0));
}
BENCHMARK(BM_PathDistribution)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

// 100,000 random candidates relaxed in three passes.
void BM_RandomDistributionRelaxed(benchmark::State& state) {
    DistributionScene scene;
    NodeBase* random = scene.add("randomDistribution", {{"count", Var(100000)},
                                                        {"size", Var(num2<double>{2000, 2000})},
                                                        {"relaxMode", Var(true)},
                                                        {"relaxDistance", Var(10.0)},
                                                        {"maxRelaxIterations", Var(3.0)}});
    DistributionScene::run(state, random, "seed", Var(1), Var(2));
}
BENCHMARK(BM_RandomDistributionRelaxed)->Unit(benchmark::kMillisecond);

// A shuffle of 100,000 points of a grid.
void BM_ShuffleDistribution(benchmark::State& state) {
    DistributionScene scene;
    NodeBase* grid = scene.add("gridDistribution", {{"count", Var(num2<int>{400, 250})}});
    NodeBase* shuffle = scene.add("shuffleDistribution", {{"shuffle", Var(true)}});
    scene.connect(grid, "id", shuffle, "input");
    DistributionScene::run(state, shuffle, "seed", Var(1), Var(2));
}
BENCHMARK(BM_ShuffleDistribution)->Unit(benchmark::kMillisecond);

} // namespace
