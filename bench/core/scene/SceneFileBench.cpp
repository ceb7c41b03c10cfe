#include "core/graph/NodeRegistry.h"
#include "core/scene/NodeDefinitionLoader.h"
#include "core/scene/s11n/File.h"
#include "tests/support/MigrationSteps.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace {

using nlohmann::json;

json doubleAttribute(double value) {
    return {{"value", value}, {"varType", "double"}};
}

json numericLayer(int keys, double start) {
    json entries = json::array();
    for (int k = 0; k < keys; ++k)
        entries.push_back({{"frame", k * 10}, {"keyData", {{"numValue", start + k}}}});
    return {{"compound", {{"data", {{"value", entries}, {"varType", "numericAnimationLayer"}}}}}};
}

// A scene of nodeCount nodes in groups of ten under compositions and composition references: arcs,
// radial wipes, rectangles and cogwheels, a third of the arcs keyframed by a two-layer curve and a
// tenth driven by a math node, as a "1.0.13" file holds them.
json sceneDocument(int nodeCount, const std::string& version) {
    json nodes = json::array();
    json connections = json::array();
    json hierarchy = json::array();
    json groupChildren = json::array();
    int group = 0;
    const auto add = [&](const std::string& type, int number, json attributes) {
        const std::string id = type + "#" + std::to_string(number);
        json node = {{"nodeId", id}, {"nodeType", type}};
        if (!attributes.empty())
            node["attributes"] = std::move(attributes);
        nodes.push_back(std::move(node));
        return id;
    };
    const auto closeGroup = [&] {
        const bool reference = ++group % 4 == 0;
        const std::string id = add(reference ? "compositionReference" : "group", group,
                                   reference ? json{{"timeOffset", doubleAttribute(12.0)}} : json::object());
        hierarchy.push_back({{"nodeId", id}, {"children", groupChildren}});
        groupChildren = json::array();
    };
    for (int i = 1; static_cast<int>(nodes.size()) < nodeCount; ++i) {
        std::string id;
        switch (i % 4) {
        case 0:
            id = add("arcShape", i,
                     {{"startAngle", doubleAttribute(i % 360)}, {"endAngle", doubleAttribute(270.0)}});
            if (i % 3 == 0) {
                const std::string curve =
                    add("animationCurve", i,
                        {{"animationLayers", {{"list", {numericLayer(4, i), numericLayer(2, 0)}}}}});
                connections.push_back({{"from", curve + ".out"}, {"to", id + ".startAngle"}});
                hierarchy.push_back({{"nodeId", id}, {"children", {curve}}});
            } else if (i % 10 == 0) {
                const std::string driver = add("math", i, json::object());
                connections.push_back({{"from", driver + ".out"}, {"to", id + ".endAngle"}});
                groupChildren.push_back(driver);
            }
            break;
        case 1:
            id = add("radialWipe", i, i % 2 ? json{{"startAngle", doubleAttribute(45.0)}} : json::object());
            break;
        case 2:
            id = add("rectangleShape", i, json::object());
            break;
        default:
            id = add("cogwheelShape", i,
                     {{"radiusOuter", doubleAttribute(120.0)}, {"radiusInner", doubleAttribute(80.0)}});
            break;
        }
        groupChildren.push_back(id);
        if (groupChildren.size() >= 10)
            closeGroup();
    }
    return {{"version", version},
            {"resourceType", "orrery.scenefile"},
            {"activeComp", "compNode#1"},
            {"nodes", nodes},
            {"connections", connections},
            {"nodeMeta", hierarchy},
            {"other", {{"viewport", {{"backgroundMode", 0}, {"rulers", json::object()}}}}}};
}

const json& document() {
    static const json scene = sceneDocument(10000, "1.0.13");
    return scene;
}

void BM_EncodeToText(benchmark::State& state) {
    const s11n::File file = s11n::File::decode(document());
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = file.encode().dump(4);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["nodes"] = static_cast<double>(file.nodes.size());
    state.SetBytesProcessed(static_cast<int64_t>(bytes * state.iterations()));
}
BENCHMARK(BM_EncodeToText)->Unit(benchmark::kMillisecond);

void BM_ParseAndDecode(benchmark::State& state) {
    const std::string text = document().dump(4);
    for (auto _ : state) {
        const s11n::File file = s11n::File::decode(json::parse(text));
        benchmark::DoNotOptimize(file.nodes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(text.size() * state.iterations()));
}
BENCHMARK(BM_ParseAndDecode)->Unit(benchmark::kMillisecond);

// Every migration step, in ladder order, over the "1.0.13" scene; each run starts from a fresh record.
void BM_EveryMigrationStep(benchmark::State& state) {
    NodeRegistry registry;
    std::ifstream definitions(std::string(ORRERY_SOURCE_DIR) + "/assets/Definitions/nodeDefinitions.json");
    NodeDefinitionLoader().loadDefinitions(&registry, json::parse(definitions));
    size_t nodes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s11n::File file = s11n::File::decode(document());
        state.ResumeTiming();
        orrery::test::runEveryMigrationStep(file);
        nodes = file.nodes.size();
    }
    state.counters["nodesAfter"] = static_cast<double>(nodes);
}
BENCHMARK(BM_EveryMigrationStep)->Unit(benchmark::kMillisecond);

} // namespace
