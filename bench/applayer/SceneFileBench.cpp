#include "applayer/app/DesktopApp.h"
#include "bench/applayer/BenchApp.h"
#include "core/scene/prefs/Preferences.h"
#include "core/values/VarInt.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kNodes = 10000;

json doubleAttribute(double value) {
    return {{"value", value}, {"varType", "double"}};
}

// A current scene file of nodeCount nodes: one composition holding groups of nine shapes and a math
// node, the shapes placed and faded, every third one's opacity driven by its group's math node.
json sceneDocument(int nodeCount) {
    json nodes = json::array({{{"nodeId", "compNode#1"}, {"nodeType", "compNode"}}});
    json connections = json::array();
    json compChildren = json::array();
    json hierarchy = json::array();
    for (int group = 1; static_cast<int>(nodes.size()) + 11 <= nodeCount; ++group) {
        const std::string groupId = "group#" + std::to_string(group);
        const std::string mathId = "math#" + std::to_string(group);
        nodes.push_back({{"nodeId", groupId}, {"nodeType", "group"}});
        nodes.push_back(
            {{"nodeId", mathId},
             {"nodeType", "math"},
             {"attributes", {{"first", doubleAttribute(group % 100)}, {"second", doubleAttribute(0.5)}}}});
        json children = json::array({mathId});
        for (int i = 0; i < 9; ++i) {
            const std::string id = "shape#" + std::to_string(group * 10 + i);
            json position = {{"value", {{"x", i * 20.0}, {"y", group % 50 * 10.0}, {"z", 0.0}}},
                             {"varType", "double3"}};
            nodes.push_back(
                {{"nodeId", id},
                 {"nodeType", "shape"},
                 {"attributes", {{"position", position}, {"opacity", doubleAttribute(i / 10.0)}}}});
            if (i % 3 == 0)
                connections.push_back({{"from", mathId + ".out"}, {"to", id + ".opacity"}});
            children.push_back(id);
        }
        hierarchy.push_back({{"nodeId", groupId}, {"children", children}});
        compChildren.push_back(groupId);
    }
    hierarchy.push_back({{"nodeId", "compNode#1"}, {"children", compChildren}});
    return {{"version", "1.0.40"}, {"resourceType", "orrery.scenefile"}, {"activeComp", "compNode#1"},
            {"nodes", nodes},      {"connections", connections},         {"nodeMeta", hierarchy}};
}

// The 10,000-node scene, written once into the application's temporary folder.
const std::string& scenePath() {
    static const std::string path = [] {
        const std::string written = (orrery::bench::sharedApp().root() / "scene.orr").string();
        std::ofstream(written) << sceneDocument(kNodes).dump(4);
        return written;
    }();
    return path;
}

void BM_LoadScene(benchmark::State& state) {
    orrery::bench::BenchApp& bench = orrery::bench::sharedApp();
    for (auto _ : state) {
        if (!bench.app->loadScene(scenePath()))
            state.SkipWithError("the scene did not load");
    }
    state.counters["nodes"] = static_cast<double>(sceneDocument(kNodes)["nodes"].size());
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond);

// Writes the loaded scene in the layout given by the argument (0 Pretty, 1 Compact, 2 One Line).
void BM_SaveScene(benchmark::State& state) {
    orrery::bench::BenchApp& bench = orrery::bench::sharedApp();
    if (!bench.app->loadScene(scenePath())) {
        state.SkipWithError("the scene did not load");
        return;
    }
    bench.app->preferences()->setValue("jsonFormat", Var(static_cast<int>(state.range(0))));
    const std::string path = scenePath() + ".saved";
    for (auto _ : state) {
        if (!bench.app->saveScene(path, true))
            state.SkipWithError("the scene was not written");
    }
    state.SetBytesProcessed(static_cast<int64_t>(fs::file_size(path)) * state.iterations());
}
BENCHMARK(BM_SaveScene)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
