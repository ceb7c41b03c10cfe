#include "bench/support/ShippedNodeTypes.h"
#include "core/geometry/Path.h"
#include "core/geometry/PolyMesh.h"
#include "core/graph/AttributeDefinition.h"
#include "core/graph/DependencyGraph.h"
#include "core/graph/InputManager.h"
#include "core/graph/NodeDefinition.h"
#include "core/graph/NodeRegistry.h"
#include "core/nodes/BindNodeTypes.h"
#include "core/nodes/GridLayoutGroup.h"
#include "core/nodes/GridLayoutRow.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/LayoutGroup.h"
#include "core/nodes/SchedulingGroup.h"
#include "core/nodes/VisibilityCurve.h"
#include "core/nodes/data/LayoutDrawData.h"
#include "core/scene/NodeDefinitionLoader.h"
#include "core/util/KeyData.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

// A rectangle of "extent" (width, height) centred on the origin, as layout children are measured.
class Card : public ShapeNode {
public:
    void setup() override {
        ShapeNode::setup();
        setNodeOutput("polyMesh", &Card::calcShape);
    }

private:
    void calcShape(Var& out, InputManager& manager) {
        PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
        if (!mesh || !isUsed(manager))
            return;
        const auto extent = manager.value<num2<double>>(getActiveAttribute("extent"));
        orrery::Path outline;
        outline.addScreenRect({-extent.x / 2, -extent.y / 2}, extent);
        *mesh = PolyMesh(outline, Color(0xffcc6633u));
        applyCommon(out, manager);
    }
};

// The shipped definitions with a card type; children are added in one batch, as a paste adds them.
class LayoutScene {
public:
    LayoutScene() {
        orrery::bench::loadShippedNodeTypes(registry);
        NodeDefinition* card = registry.definition("shape")->createInherited("benchCard");
        card->addAttribute("extent", "double2");
        card->getAttribute("polyMesh")->addTriggers({"extent"});
        card->setCreator([] { return std::make_unique<Card>(); });
        registry.registerDefinitions(card);
    }

    template <typename T = NodeBase> T* add(const std::string& type, NodeBase* parent) {
        std::unique_ptr<NodeBase> node = registry.definition(type)->create();
        T* added = dynamic_cast<T*>(node.get());
        graph.addNode(std::move(node));
        if (parent)
            graph.parentNode(added, parent);
        return added;
    }

    std::vector<ShapeNode*> cards(NodeBase* parent, int count) {
        std::vector<ShapeNode*> added;
        graph.aquireLock();
        for (int i = 0; i < count; ++i) {
            auto* card = add<ShapeNode>("benchCard", parent);
            card->setAttr("extent", Var(num2<double>{10.0 + i % 7, 10.0 + i % 5}));
            added.push_back(card);
        }
        graph.releaseLock();
        return added;
    }

    NodeRegistry registry;
    DependencyGraph graph;
};

num2<int> layoutSizeOf(NodeBase* group) {
    return group->getAttr("outLayoutSize").as<orrery::LayoutDrawData>().layoutSize;
}

// A row of 500 cards; each iteration one card changes width and the row is laid out again.
void BM_RowLayoutAfterOneChildChanges(benchmark::State& state) {
    LayoutScene scene;
    auto* row = scene.add<LayoutGroup>("layoutGroup", nullptr);
    row->setAttr("maximumSize", Var(num2<int>{100000, 1000}));
    const std::vector<ShapeNode*> cards = scene.cards(row, 500);
    layoutSizeOf(row);
    int step = 0;
    for (auto _ : state) {
        ++step;
        cards[size_t(step * 37 % 500)]->setAttr("extent", Var(num2<double>{10.0 + step % 9, 12.0}));
        benchmark::DoNotOptimize(layoutSizeOf(row));
    }
    state.SetItemsProcessed(state.iterations() * int64_t(cards.size()));
}
BENCHMARK(BM_RowLayoutAfterOneChildChanges)->Unit(benchmark::kMillisecond);

// A grid of 20 rows of 20 cards; each iteration one card changes and the grid pulls every row twice.
void BM_GridOfTwentyRowsOfTwentyCells(benchmark::State& state) {
    LayoutScene scene;
    auto* grid = scene.add<GridLayoutGroup>("gridLayoutGroup", nullptr);
    grid->setAttr("maximumSize", Var(num2<int>{10000, 10000}));
    std::vector<ShapeNode*> cells;
    for (int r = 0; r < 20; ++r) {
        auto* row = scene.add<GridLayoutRow>("gridLayoutRow", grid);
        const std::vector<ShapeNode*> added = scene.cards(row, 20);
        cells.insert(cells.end(), added.begin(), added.end());
    }
    layoutSizeOf(grid);
    int step = 0;
    for (auto _ : state) {
        ++step;
        cells[size_t(step * 53 % 400)]->setAttr("extent", Var(num2<double>{8.0 + step % 11, 10.0}));
        benchmark::DoNotOptimize(layoutSizeOf(grid));
    }
    state.SetItemsProcessed(state.iterations() * int64_t(cells.size()));
}
BENCHMARK(BM_GridOfTwentyRowsOfTwentyCells)->Unit(benchmark::kMillisecond);

// 1,000 cards sequenced by a scheduling group, each visible for 24 frames; each iteration one card's
// visibility changes and the group schedules again.
void BM_ScheduleAfterOneChildsVisibilityChanges(benchmark::State& state) {
    LayoutScene scene;
    auto* group = scene.add<SchedulingGroup>("schedulingGroup", nullptr);
    const std::vector<ShapeNode*> cards = scene.cards(group, 1000);
    std::vector<NodeBase*> offKeys;
    scene.graph.aquireLock();
    for (ShapeNode* card : cards) {
        auto* curve = scene.add<VisibilityCurve>("visibilityCurve", card);
        for (const auto& [frame, value] : {std::pair{0, 1.0}, std::pair{24, -1.0}}) {
            NodeBase* key = scene.add("keyframe", card);
            key->setAttr("timeOffset", Var(double(frame)));
            KeyData data(true);
            data.numValue = value;
            key->setAttr("data", Var(data));
            const int index = curve->insertIndexForAttribute("keyframes", -1);
            scene.graph.connectAttributes({key->getId(), "id"},
                                          {curve->getId(), "keyframes." + std::to_string(index)});
            if (value < 0)
                offKeys.push_back(key);
        }
        scene.graph.connectAttributes({curve->getId(), "out"}, {card->getId(), "on"});
    }
    scene.graph.releaseLock();
    group->getAttr("needUpdate");
    int step = 0;
    for (auto _ : state) {
        ++step;
        offKeys[size_t(step * 71 % 1000)]->setAttr("timeOffset", Var(double(20 + step % 9)));
        benchmark::DoNotOptimize(group->getAttr("needUpdate").as<bool>());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(cards.size()));
}
BENCHMARK(BM_ScheduleAfterOneChildsVisibilityChanges)->Unit(benchmark::kMillisecond);

} // namespace
