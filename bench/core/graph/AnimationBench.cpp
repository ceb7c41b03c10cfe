#include "core/geometry/editable/EditablePath.h"
#include "core/graph/AnimationCurvePath.h"
#include "core/graph/Attribute.h"
#include "core/graph/Context.h"
#include "core/graph/DependencyGraph.h"
#include "core/graph/FalloffEvaluation.h"
#include "core/graph/InputManager.h"
#include "core/graph/NodeBase.h"
#include "core/graph/NodeDefinition.h"
#include "core/graph/NodeRegistry.h"
#include "core/nodes/AnimationBaking.h"
#include "core/nodes/CompNode.h"
#include "core/util/KeyData.h"
#include "tests/core/nodes/CoreNodeTypes.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using orrery::editable::Contour;
using orrery::editable::EditablePath;
using orrery::editable::Point;

// "out" follows a slow wave over a ramp of the time it reads plus the evaluation's time offset, as a
// composition's time output gives it.
class WaveNode : public NodeBase {
public:
    void setup() override {
        setNodeOutput("out", &WaveNode::calcOut);
        getNodeAttribute("out")->context().addContextRequests({context::contextId<context::TimeOffset>()});
    }

private:
    void calcOut(Var& out, InputManager& manager) {
        const double t = manager.value<double>(getActiveAttribute("time")) +
                         manager.contextValue<context::TimeOffset>(0.0);
        out.set_value(t + 50.0 * std::sin(t / 40.0));
    }
};

// A falloff whose strength falls off with the distance of each position from the origin.
class RadialFalloff : public NodeBase {
public:
    void setup() override {
        setNodeOutput("out", &RadialFalloff::calcOut);
        getNodeAttribute("out")->context().setPullOnly();
    }

private:
    void calcOut(Var& out, InputManager& manager) {
        const auto* positions = static_cast<context::PositionVector*>(
            manager._getContext(context::contextId<context::PositionVector>(), 0));
        const double radius = manager.value<double>(getActiveAttribute("radius"));
        std::vector<double> strengths;
        if (positions) {
            strengths.reserve(positions->value.size());
            for (const num2<double>& p : positions->value)
                strengths.push_back(std::max(0.0, 1.0 - std::hypot(p.x, p.y) / radius));
        }
        out.set_value(std::move(strengths));
    }
};

class AnimationScene {
public:
    AnimationScene() {
        orrery::test::defineCoreNodeTypes(registry);
        auto* wave = new NodeDefinition("wave");
        wave->addAttribute("time", "double");
        wave->addAttribute("out", "double")->addTriggers({"time"});
        wave->setCreator([] { return std::make_unique<WaveNode>(); });
        registry.registerDefinitions(wave);
        auto* falloff = new NodeDefinition("falloff");
        falloff->addAttribute("radius", "double");
        falloff->addAttribute("out", "doubleVector");
        falloff->setCreator([] { return std::make_unique<RadialFalloff>(); });
        registry.registerDefinitions(falloff);
        auto* target = new NodeDefinition("target");
        target->addAttribute("value", "double");
        AttributeDefinition* entry = target->addAttribute("falloffs", "list")->addListChild("compound");
        entry->addChild(new AttributeDefinition("falloff", "nodeId"));
        entry->addChild(new AttributeDefinition("enabled", "bool"));
        entry->addChild(new AttributeDefinition("blendMode", "int"));
        registry.registerDefinitions(target);
    }

    template <typename T = NodeBase> T* add(const std::string& type) {
        std::unique_ptr<NodeBase> node = registry.definition(type)->create();
        auto* added = static_cast<T*>(node.get());
        graph.addNode(std::move(node));
        return added;
    }

    void connect(NodeBase* source, const std::string& sourceAttr, NodeBase* target,
                 const std::string& targetAttr) {
        graph.connectAttributes({source->getId(), sourceAttr}, {target->getId(), targetAttr});
    }

    void connectIntoList(NodeBase* source, NodeBase* target, const std::string& list) {
        const int index = target->insertIndexForAttribute(list, -1);
        connect(source, "id", target, list + "." + std::to_string(index));
    }

    NodeRegistry registry;
    DependencyGraph graph;
};

// An attribute driven by a connection baked over 1,000 frames: 1,000 pulls, Douglas-Peucker and the fit.
void bakeConnectedAttribute(benchmark::State& state) {
    AnimationScene scene;
    auto* comp = scene.add<CompNode>("compNode");
    comp->setAttr("endFrame", Var(999));
    NodeBase* wave = scene.add("wave");
    NodeBase* target = scene.add("target");
    scene.connect(comp, "inTime", wave, "time");
    scene.connect(wave, "out", target, "value");
    Attribute* value = target->getNodeAttribute("value");
    size_t keys = 0;
    for (auto _ : state)
        keys = orrery::bakeAnimation(comp, value, 0.01, 1).size();
    state.counters["keys"] = double(keys);
}
BENCHMARK(bakeConnectedAttribute)->Unit(benchmark::kMillisecond);

// A path curve whose three keyframes hold 1,000 points each, sampled at 10,000 times across its range.
void samplePathCurve(benchmark::State& state) {
    AnimationScene scene;
    auto* curve = scene.add<AnimationCurvePath>("animationPath");
    EditablePath path;
    Contour contour;
    for (int i = 0; i < 1000; ++i) {
        const double angle = i * 0.00628;
        contour.addPoint(Point({100 * std::cos(angle), 100 * std::sin(angle)}));
    }
    contour.setClosed(true);
    path.addContour(contour);
    for (int k = 0; k < 3; ++k) {
        EditablePath keyPath = path;
        for (Contour& c : keyPath) {
            for (Point& p : c)
                p.setPosition({p.position().x * (1 + k), p.position().y + 10 * k}, true);
        }
        NodeBase* key = scene.add("keyframe");
        key->setAttr("timeOffset", Var(50.0 * k));
        KeyData data(false);
        data.set(keyPath);
        key->setAttr("data", Var(data));
        scene.connectIntoList(key, curve, "keyframes");
    }
    curve->insertIndexForAttribute("animationLayers", -1);
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i)
            benchmark::DoNotOptimize(
                curve->remoteCompute(i * 0.01, AnimationCurveBase::SamplingMode(0), false));
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(samplePathCurve)->Unit(benchmark::kMillisecond);

// Three falloff entries (add, multiply, larger) evaluated at 100,000 positions.
void falloffsForPositions(benchmark::State& state) {
    AnimationScene scene;
    NodeBase* target = scene.add("target");
    Attribute* list = target->getNodeAttribute("falloffs");
    std::vector<Attribute*> entries;
    const int modes[] = {0, 4, 2};
    for (int k = 0; k < 3; ++k) {
        NodeBase* falloff = scene.add("falloff");
        falloff->setAttr("radius", Var(300.0 + 100.0 * k));
        Attribute* entry = list->getChild(size_t(list->insertListIndex(-1)));
        entry->getChild(1)->setValue(Var(true));
        entry->getChild(2)->setValue(Var(modes[k]));
        scene.graph.connectAttributes(falloff->getIdAttribute()->getPath(), entry->getChild(0)->getPath());
        entries.push_back(entry);
    }
    std::vector<num2<double>> positions;
    positions.reserve(100000);
    for (int i = 0; i < 100000; ++i)
        positions.push_back({double(i % 400) - 200.0, double(i / 400) - 125.0});
    InputManager manager(target->getNodeAttribute("value"), nullptr, true);
    for (auto _ : state)
        benchmark::DoNotOptimize(orrery::evaluateFalloffsForPositions(manager, entries, positions));
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(falloffsForPositions)->Unit(benchmark::kMillisecond);

} // namespace
