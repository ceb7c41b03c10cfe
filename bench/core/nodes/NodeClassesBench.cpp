#include "bench/support/ShippedNodeTypes.h"
#include "core/geometry/Path.h"
#include "core/geometry/PolyMesh.h"
#include "core/graph/Attribute.h"
#include "core/graph/AttributeDefinition.h"
#include "core/graph/DependencyGraph.h"
#include "core/graph/HierarchyNode.h"
#include "core/graph/InputManager.h"
#include "core/graph/NodeDefinition.h"
#include "core/graph/NodeRegistry.h"
#include "core/nodes/AnimationCurveNode.h"
#include "core/nodes/BindNodeTypes.h"
#include "core/nodes/CompNode.h"
#include "core/nodes/GroupNode.h"
#include "core/nodes/HeldValue.h"
#include "core/scene/NodeDefinitionLoader.h"
#include "core/util/KeyData.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

// A square of side "side", as every shape type builds its mesh and runs the pipeline.
class BoxShape : public ShapeNode {
public:
    void setup() override {
        ShapeNode::setup();
        setNodeOutput("polyMesh", &BoxShape::calcShape);
    }

private:
    void calcShape(Var& out, InputManager& manager) {
        PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
        if (!mesh || !isUsed(manager))
            return;
        const double side = manager.value<double>(getActiveAttribute("side"));
        orrery::Path square;
        square.addScreenRect({-side / 2, -side / 2}, {side, side});
        *mesh = PolyMesh(square, Color(0xff3366ccu));
        applyCommon(out, manager);
    }
};

// The shipped node definitions with a box shape type, and one graph to build in.
class NodeScene {
public:
    NodeScene() {
        orrery::bench::loadShippedNodeTypes(registry);
        NodeDefinition* box = registry.definition("shape")->createInherited("benchBox");
        box->addAttribute("side", "double");
        box->getAttribute("polyMesh")->addTriggers({"side"});
        box->setCreator([] { return std::make_unique<BoxShape>(); });
        registry.registerDefinitions(box);
        comp = add<CompNode>("compNode", nullptr);
    }

    template <typename T = NodeBase> T* add(const std::string& type, NodeBase* parent) {
        std::unique_ptr<NodeBase> node = registry.definition(type)->create();
        T* added = dynamic_cast<T*>(node.get());
        graph.addNode(std::move(node));
        if (parent)
            graph.parentNode(added, parent);
        return added;
    }

    void connect(NodeBase* source, const std::string& from, NodeBase* target, const std::string& to) {
        graph.connectAttributes({source->getId(), from}, {target->getId(), to});
    }

    // Groups of boxes in the composition; the reconfigures wait for the end of the batch.
    std::vector<ShapeNode*> addBoxes(int groups, int perGroup) {
        std::vector<ShapeNode*> boxes;
        graph.aquireLock();
        for (int g = 0; g < groups; ++g) {
            auto* group = add<GroupNode>("group", comp);
            group->setAttr("position", Var(num3<double>{double(g), 0, 0}));
            for (int i = 0; i < perGroup; ++i) {
                auto* shape = add<ShapeNode>("benchBox", group);
                shape->setAttr("side", Var(10.0));
                boxes.push_back(shape);
            }
        }
        graph.releaseLock();
        return boxes;
    }

    // A curve with Bezier keys on the default layer and on each further layer.
    AnimationCurveNode* curve(int layers, int keysPerLayer) {
        auto* node = add<AnimationCurveNode>("animationCurve", comp);
        node->currentLayer();
        for (int layer = 0; layer < layers; ++layer) {
            NodeBase* layerNode = nullptr;
            if (layer > 0) {
                layerNode = add("keyframeLayer", nullptr);
                layerNode->setAttr("strength", Var(50.0));
                const int index = node->insertIndexForAttribute("animationLayers", -1);
                connect(layerNode, "id", node, "animationLayers." + std::to_string(index));
            }
            for (int k = 0; k < keysPerLayer; ++k) {
                NodeBase* key = add("keyframe", nullptr);
                key->setAttr("timeOffset", Var(double(k * 25)));
                KeyData data(true);
                data.set(k % 2 ? 100.0 : 0.0, num2<double>{8, 20}, num2<double>{-8, -20},
                         orrery::KeyInterpolationType::Bezier);
                key->setAttr("data", Var(data));
                if (layerNode)
                    connect(layerNode, "id", key, "layer");
                const int index = node->insertIndexForAttribute("keyframes", -1);
                connect(key, "id", node, "keyframes." + std::to_string(index));
            }
        }
        return node;
    }

    NodeRegistry registry;
    DependencyGraph graph;
    CompNode* comp = nullptr;
};

// 1,000 boxes in 50 groups whose size follows the composition's time: a time change makes every mesh
// anew; the render tree then takes them all.
void BM_UpdateRenderTreeAfterTimeChange(benchmark::State& state) {
    NodeScene scene;
    const std::vector<ShapeNode*> boxes = scene.addBoxes(50, 20);
    AnimationCurveNode* size = scene.curve(1, 2);
    scene.connect(scene.comp, "time", size, "time");
    for (ShapeNode* box : boxes)
        scene.connect(size, "out", box, "side");
    scene.comp->updateRenderTree();
    int frame = 0;
    for (auto _ : state) {
        scene.comp->setTime(++frame % 25);
        scene.comp->updateRenderTree();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(boxes.size()));
}
BENCHMARK(BM_UpdateRenderTreeAfterTimeChange)->Unit(benchmark::kMillisecond);

// The same tree with nothing changed: one flag test per node.
void BM_UpdateRenderTreeWhenClean(benchmark::State& state) {
    NodeScene scene;
    const std::vector<ShapeNode*> boxes = scene.addBoxes(50, 20);
    scene.comp->updateRenderTree();
    for (auto _ : state)
        scene.comp->updateRenderTree();
    state.SetItemsProcessed(state.iterations() * int64_t(boxes.size()));
}
BENCHMARK(BM_UpdateRenderTreeWhenClean)->Unit(benchmark::kMicrosecond);

// 2,000 boxes in 100 groups, every other group hidden and every other box hidden: each frame the cache
// starts empty and every box asks whether it is used.
void BM_IsUsedSearchWithTheCacheClearedEachFrame(benchmark::State& state) {
    NodeScene scene;
    const std::vector<ShapeNode*> boxes = scene.addBoxes(100, 20);
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (i % 2)
            boxes[i]->setAttr("hidden", Var(true));
    }
    const std::vector<NodeBase*> groups = scene.comp->hierarchy()->getChildNodes();
    for (size_t i = 0; i < groups.size(); ++i)
        groups[i]->setAttr("hidden", Var(i % 2 == 0));
    std::vector<std::unique_ptr<InputManager>> managers;
    for (ShapeNode* box : boxes)
        managers.push_back(std::make_unique<InputManager>(box->getNodeAttribute("polyMesh"), nullptr, false));
    scene.graph.setUsedCacheActive(true);
    int used = 0;
    for (auto _ : state) {
        scene.graph.clearIsUsedCache();
        for (size_t i = 0; i < boxes.size(); ++i)
            used += boxes[i]->isUsed(*managers[i]);
    }
    benchmark::DoNotOptimize(used);
    state.SetItemsProcessed(state.iterations() * int64_t(boxes.size()));
}
BENCHMARK(BM_IsUsedSearchWithTheCacheClearedEachFrame)->Unit(benchmark::kMillisecond);

// 100,000 samples of a curve with three layers of Bezier segments, across the keys and past both ends.
void BM_CurveSamplesOverThreeLayers(benchmark::State& state) {
    NodeScene scene;
    AnimationCurveNode* curve = scene.curve(3, 20);
    constexpr int kSamples = 100000;
    const auto post = AnimationCurveBase::CurveInfinityMethod(2);
    const auto pre = AnimationCurveBase::CurveInfinityMethod(1);
    double sum = 0;
    for (auto _ : state) {
        for (int i = 0; i < kSamples; ++i) {
            const double time = -50.0 + 600.0 * i / kSamples;
            sum += curve->sampleCurve(time, post, pre, AnimationCurveNode::Double,
                                      AnimationCurveBase::SamplingMode(0));
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_CurveSamplesOverThreeLayers)->Unit(benchmark::kMillisecond);

} // namespace
