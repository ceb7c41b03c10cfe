#include "bench/support/ShippedNodeTypes.h"
#include "core/geometry/Path.h"
#include "core/geometry/PolyMesh.h"
#include "core/graph/AttributeDefinition.h"
#include "core/graph/DependencyGraph.h"
#include "core/graph/InputManager.h"
#include "core/graph/NodeDefinition.h"
#include "core/graph/NodeRegistry.h"
#include "core/nodes/BindNodeTypes.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/ShapeNode.h"
#include "core/scene/NodeDefinitionLoader.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kPoints = 100'000;

// A closed polyline of "points" points (kPoints when unset) on a circle of "radius" (300 when unset),
// run through the shape pipeline.
class PolylineShape : public ShapeNode {
public:
    void setup() override {
        ShapeNode::setup();
        setNodeOutput("polyMesh", &PolylineShape::calcShape);
    }

private:
    void calcShape(Var& out, InputManager& manager) {
        PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
        if (!mesh || !isUsed(manager))
            return;
        const int points = manager.value<int>(getActiveAttribute("points"));
        const int count = points > 0 ? points : kPoints;
        const double set = manager.value<double>(getActiveAttribute("radius"));
        const double radius = set > 0 ? set : 300;
        orrery::Path path;
        for (int i = 0; i < count; ++i) {
            const double angle = 2 * M_PI * i / count;
            const num2<double> p{radius * std::cos(angle),
                                 radius * std::sin(angle) * (1 + 0.2 * std::sin(5 * angle))};
            if (i == 0)
                path.moveTo(p);
            else
                path.lineTo(p);
        }
        path.close();
        *mesh = PolyMesh(path, Color(0xff3366ccu));
        applyCommon(out, manager);
    }
};

// The shipped definitions, a polyline shape deformed by a simplex noise behaviour (3 octaves) and a
// falloff that the behaviour can be weighted by.
class NoiseScene {
public:
    NoiseScene() {
        orrery::bench::loadShippedNodeTypes(registry);
        NodeDefinition* polyline = registry.definition("shape")->createInherited("benchPolyline");
        polyline->addAttribute("points", "int");
        polyline->addAttribute("radius", "double");
        polyline->getAttribute("polyMesh")->addTriggers({"points", "radius"});
        polyline->setCreator([] { return std::make_unique<PolylineShape>(); });
        registry.registerDefinitions(polyline);
        shape = add("benchPolyline");
        generator = add("simplexNoise");
        generator->setAttr("octaves", Var(3));
        noise = add("noise");
        falloff = add("falloff");
        falloff->setAttr("size", Var(num2<double>{200, 200}));
        graph.connectAttributes({generator->getId(), "id"}, {noise->getId(), "generator"});
        shape->insertIndexForAttribute("deformers", -1);
        graph.connectAttributes({noise->getId(), "id"}, {shape->getId(), "deformers.0"});
    }

    NodeBase* add(const std::string& type) {
        std::unique_ptr<NodeBase> node = registry.definition(type)->create();
        NodeBase* added = node.get();
        graph.addNode(std::move(node));
        return added;
    }

    void weighByFalloff() {
        noise->insertIndexForAttribute("falloffs", -1);
        graph.connectAttributes({falloff->getId(), "id"}, {noise->getId(), "falloffs.0.falloff"});
    }

    NodeRegistry registry;
    DependencyGraph graph;
    NodeBase* shape = nullptr;
    NodeBase* generator = nullptr;
    NodeBase* noise = nullptr;
    NodeBase* falloff = nullptr;
};

void deformMesh(benchmark::State& state, bool weighed) {
    NoiseScene scene;
    if (weighed)
        scene.weighByFalloff();
    double time = 0;
    for (auto _ : state) {
        scene.generator->setAttr("time", Var(time += 1));
        benchmark::DoNotOptimize(scene.shape->getAttr("polyMesh"));
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}

void NoiseDeformsMesh(benchmark::State& state) {
    deformMesh(state, false);
}
BENCHMARK(NoiseDeformsMesh)->Unit(benchmark::kMillisecond);

void NoiseWeighedByFalloffDeformsMesh(benchmark::State& state) {
    deformMesh(state, true);
}
BENCHMARK(NoiseWeighedByFalloffDeformsMesh)->Unit(benchmark::kMillisecond);

void NoiseFillsList(benchmark::State& state) {
    NoiseScene scene;
    Attribute* out = scene.noise->getNodeAttribute("out");
    double time = 0;
    for (auto _ : state) {
        scene.generator->setAttr("time", Var(time += 1));
        Var list{std::vector<double>(kPoints)};
        InputManager manager(out, nullptr, false);
        manager.pullAttr(out, list);
        benchmark::DoNotOptimize(list);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(NoiseFillsList)->Unit(benchmark::kMillisecond);

void FalloffWeighsPositions(benchmark::State& state) {
    NoiseScene scene;
    std::vector<num2<double>> positions(kPoints);
    for (int i = 0; i < kPoints; ++i)
        positions[size_t(i)] = {double(i % 400) - 200, double(i / 400) - 125};
    Attribute* out = scene.falloff->getNodeAttribute("out");
    for (auto _ : state) {
        InputManager manager(out, nullptr, false);
        const context::Scope<context::PositionVector> at(manager, positions);
        Var weights(std::vector<double>{});
        manager.pullAttr(out, weights);
        benchmark::DoNotOptimize(weights);
        scene.falloff->setAttr("strength", Var(100.0 - double(state.iterations() % 2)));
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(FalloffWeighsPositions)->Unit(benchmark::kMillisecond);

void MorphFrequencyMode(benchmark::State& state) {
    NoiseScene scene;
    NodeBase* source = scene.add("benchPolyline");
    source->setAttr("points", Var(1024));
    NodeBase* target = scene.add("benchPolyline");
    target->setAttr("points", Var(1024));
    target->setAttr("radius", Var(150.0));
    NodeBase* morph = scene.add("morph");
    morph->setAttr("mode", Var(short(1)));
    morph->setAttr("quality", Var(1));
    scene.graph.connectAttributes({target->getId(), "id"}, {morph->getId(), "target"});
    source->insertIndexForAttribute("deformers", -1);
    scene.graph.connectAttributes({morph->getId(), "id"}, {source->getId(), "deformers.0"});
    double strength = 0;
    for (auto _ : state) {
        morph->setAttr("strength", Var(strength = strength >= 100 ? 1 : strength + 1));
        benchmark::DoNotOptimize(source->getAttr("polyMesh"));
    }
}
BENCHMARK(MorphFrequencyMode)->Unit(benchmark::kMillisecond);

// What 10,000 duplicated copies ask of a random and an oscillator behaviour: one value each, under
// the copy's index.
void CopiesDrivenByRandomAndOscillator(benchmark::State& state) {
    NoiseScene scene;
    NodeBase* random = scene.add("random");
    NodeBase* oscillator = scene.add("oscillator");
    oscillator->setAttr("stagger", Var(0.5));
    Attribute* randomOut = random->getNodeAttribute("out");
    Attribute* oscillatorOut = oscillator->getNodeAttribute("out");
    for (auto _ : state) {
        for (int copy = 0; copy < 10'000; ++copy) {
            InputManager forRandom(randomOut, nullptr, false);
            const context::Scope<context::Index> at(forRandom, copy);
            Var position{num2<double>{0, 0}};
            forRandom.pullAttr(randomOut, position);
            InputManager forOscillator(oscillatorOut, nullptr, false);
            const context::Scope<context::Index> same(forOscillator, copy);
            Var rotation{0.0};
            forOscillator.pullAttr(oscillatorOut, rotation);
            benchmark::DoNotOptimize(position);
            benchmark::DoNotOptimize(rotation);
        }
    }
    state.SetItemsProcessed(state.iterations() * 10'000);
}
BENCHMARK(CopiesDrivenByRandomAndOscillator)->Unit(benchmark::kMillisecond);

} // namespace
