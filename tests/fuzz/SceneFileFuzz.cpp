// Scene files from anywhere: text that parses must decode, migrate through every step, encode and decode
// again, and load into a scene, without crashing, leaking or undefined behaviour. A file the scene
// refuses must leave the open scene as it was, and a file it loads must save records that load and
// save again to the same records. The JSON library's type errors are how decoding reports an invalid
// document, so they end an input; anything else is a fault.

#include "core/graph/DependencyGraph.h"
#include "core/graph/NodeRegistry.h"
#include "core/nodes/BindNodeTypes.h"
#include "core/scene/NodeDefinitionLoader.h"
#include "core/scene/Scene.h"
#include "core/scene/assets/AssetManager.h"
#include "core/scene/s11n/File.h"
#include "core/script/JSEngine.h"
#include "tests/support/MigrationSteps.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>

namespace {

// The script engine, the node types bound and the shipped definitions in the current registry, as the
// application has them, and one scene that every input is loaded into (destroyed before the engine).
Scene& scene() {
    static Scene* const loaded = [] {
        spdlog::set_level(spdlog::level::off);
        static orrery::JSEngine engine(ORRERY_SOURCE_DIR);
        orrery::bindNodeTypesAndClasses(nullptr, nullptr);
        static NodeRegistry registry;
        std::ifstream file(std::string(ORRERY_SOURCE_DIR) + "/assets/Definitions/nodeDefinitions.json");
        NodeDefinitionLoader().loadDefinitions(&registry, nlohmann::json::parse(file, nullptr, false));
        static Scene scene(std::make_unique<DependencyGraph>(), std::make_unique<AssetManager>());
        scene.setupNewScene({1920, 1080}, {0, 249}, 25.0, false, 0, Color());
        return &scene;
    }();
    return *loaded;
}

void sortBy(nlohmann::json& array, const char* key) {
    if (!array.is_array())
        return;
    std::stable_sort(array.begin(), array.end(), [key](const nlohmann::json& a, const nlohmann::json& b) {
        return key ? a.value(key, std::string()) < b.value(key, std::string()) : a.dump() < b.dump();
    });
}

// The saved records with the lists whose order means nothing put in order: nodes come in the order of
// node addresses, connections in that of their target nodes.
nlohmann::json canonical(const s11n::File& file) {
    nlohmann::json json = file.encode();
    sortBy(json["nodes"], "nodeId");
    for (nlohmann::json& node : json["nodes"]) {
        sortBy(node["contextFilter"], nullptr);
        // A kept record whose attribute records say nothing writes them as an empty object, which
        // reads back as no attributes.
        if (node.contains("attributes") && node["attributes"].empty())
            node.erase("attributes");
    }
    sortBy(json["nodeMeta"], "nodeId");
    sortBy(json["connections"], nullptr);
    sortBy(json["assets"], nullptr);
    return json;
}

void check(bool holds) {
    if (!holds)
        std::abort();
}

} // namespace

// The open scene keeps the isolates of its scripted nodes from one input to the next. Their heaps are
// mapped pages the leak checker does not scan, so what the engine hangs from them looks unreachable
// while the isolate lives; the replay run checks for leaks at exit, when everything is freed.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libnode.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Scene& open = scene();
    const nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, false);
    if (document.is_discarded())
        return 0;
    try {
        const s11n::File decoded = s11n::File::decode(document);
        s11n::File file = decoded;
        orrery::test::runEveryMigrationStep(file);
        s11n::File::decode(file.encode());

        const nlohmann::json before = canonical(open.serialize());
        const uint32_t session = open.getSessionId();
        s11n::File loading = decoded;
        if (!open.setupFromFile(loading)) {
            check(canonical(open.serialize()) == before && open.getSessionId() == session);
            return 0;
        }
        const s11n::File saved = open.serialize();
        s11n::File again = s11n::File::decode(saved.encode());
        check(open.setupFromFile(again));
        check(canonical(open.serialize()) == canonical(saved));
    } catch (const nlohmann::json::exception&) {
    }
    return 0;
}
