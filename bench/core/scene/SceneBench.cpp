#include "core/graph/DependencyGraph.h"
#include "core/graph/NodeRegistry.h"
#include "core/nodes/BindNodeTypes.h"
#include "core/scene/NodeDefinitionLoader.h"
#include "core/scene/Scene.h"
#include "core/scene/assets/AssetManager.h"
#include "core/scene/s11n/File.h"
#include "core/scene/s11n/Version.h"
#include "core/values/Color.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

using nlohmann::json;

constexpr int groupCount = 1000;
constexpr int shapesPerGroup = 9;

json readJson(const std::string& path) {
    std::ifstream file(std::string(ORRERY_SOURCE_DIR) + "/" + path);
    return json::parse(file);
}

// The shipped definitions with the classes bound, and the test definitions of the shape types whose
// classes are not built yet.
NodeRegistry& registry() {
    static NodeRegistry* const loaded = [] {
        orrery::bindNodeTypesAndClasses(nullptr, nullptr);
        static NodeRegistry definitions;
        NodeDefinitionLoader().loadDefinitions(&definitions,
                                               readJson("assets/Definitions/nodeDefinitions.json"));
        NodeDefinitionLoader().loadDefinitions(&definitions, readJson("tests/data/scene/node-types.json"));
        return &definitions;
    }();
    return *loaded;
}

// A current scene file of 10,000 nodes: one composition holding 1,000 groups of 9 rectangles, each
// rectangle with three attributes set and its time driven (the first of a group by the composition, the
// others by the rectangle before it): 9,000 connections.
std::string sceneText() {
    json nodes = json::array({{{"nodeId", "compNode#1"},
                               {"nodeType", "compNode"},
                               {"attributes", {{"niceName", {{"value", "Main"}, {"varType", "string"}}}}}}});
    json connections = json::array();
    json hierarchy = json::array({{{"nodeId", "asset#1"}, {"children", {"compNode#1"}}}});
    json groups = json::array();
    int shape = 0;
    for (int group = 1; group <= groupCount; ++group) {
        const std::string groupId = "group#" + std::to_string(group);
        nodes.push_back({{"nodeId", groupId}, {"nodeType", "group"}});
        groups.push_back(groupId);
        json children = json::array();
        std::string previous;
        for (int i = 0; i < shapesPerGroup; ++i) {
            const std::string id = "rectangleShape#" + std::to_string(++shape);
            nodes.push_back(
                {{"nodeId", id},
                 {"nodeType", "rectangleShape"},
                 {"attributes",
                  {{"niceName", {{"value", "Shape " + std::to_string(shape)}, {"varType", "string"}}},
                   {"opacity", {{"value", 0.5 + (shape % 50) / 100.0}, {"varType", "double"}}},
                   {"dimensions",
                    {{"value", {{"x", 10.0 + shape % 90}, {"y", 20.0}}}, {"varType", "double2"}}}}}});
            connections.push_back(
                {{"from", previous.empty() ? "compNode#1.time" : previous + ".out"}, {"to", id + ".time"}});
            children.push_back(id);
            previous = id;
        }
        hierarchy.push_back({{"nodeId", groupId}, {"children", children}});
    }
    hierarchy.push_back({{"nodeId", "compNode#1"}, {"children", groups}});
    return json{{"version", s11n::currentVersion}, {"resourceType", "orrery.scenefile"},
                {"activeComp", "compNode#1"},      {"nodes", nodes},
                {"connections", connections},      {"nodeMeta", hierarchy}}
        .dump(4);
}

const std::string& text() {
    static const std::string scene = sceneText();
    return scene;
}

std::unique_ptr<Scene> newScene() {
    registry();
    auto scene =
        std::make_unique<Scene>(std::make_unique<DependencyGraph>(), std::make_unique<AssetManager>());
    scene->setupNewScene({1920, 1080}, {0, 249}, 25.0, false, 0, Color());
    return scene;
}

void load(Scene& scene) {
    s11n::File file = s11n::File::decode(json::parse(text()));
    if (!scene.setupFromFile(file))
        std::abort();
}

void BM_SceneSerializeToText(benchmark::State& state) {
    const std::unique_ptr<Scene> scene = newScene();
    load(*scene);
    size_t bytes = 0;
    size_t nodes = 0;
    for (auto _ : state) {
        const s11n::File file = scene->serialize();
        const std::string saved = file.encode().dump(4);
        bytes = saved.size();
        nodes = file.nodes.size();
        benchmark::DoNotOptimize(saved.data());
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    state.SetBytesProcessed(static_cast<int64_t>(bytes * state.iterations()));
}
BENCHMARK(BM_SceneSerializeToText)->Unit(benchmark::kMillisecond);

void BM_SceneLoadFromText(benchmark::State& state) {
    const std::unique_ptr<Scene> scene = newScene();
    for (auto _ : state)
        load(*scene);
    state.counters["connections"] = static_cast<double>(scene->serialize().connections.size());
    state.SetBytesProcessed(static_cast<int64_t>(text().size() * state.iterations()));
}
BENCHMARK(BM_SceneLoadFromText)->Unit(benchmark::kMillisecond);

} // namespace
