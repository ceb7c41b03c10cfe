// Scene files from anywhere: text that parses must decode, migrate through every step, encode and decode
// again without crashing, leaking or undefined behaviour. The JSON library's type errors are how
// decoding reports an invalid document, so they end an input; anything else is a fault.

#include "core/graph/NodeRegistry.h"
#include "core/scene/NodeDefinitionLoader.h"
#include "core/scene/s11n/File.h"
#include "tests/support/MigrationSteps.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <cstddef>
#include <cstdint>
#include <fstream>

namespace {

// The shipped definitions in the current registry, so that the steps that look node types up find them.
void loadDefinitions() {
    static const bool loaded = [] {
        spdlog::set_level(spdlog::level::off);
        static NodeRegistry registry;
        std::ifstream file(std::string(ORRERY_SOURCE_DIR) + "/assets/Definitions/nodeDefinitions.json");
        NodeDefinitionLoader().loadDefinitions(&registry, nlohmann::json::parse(file, nullptr, false));
        return true;
    }();
    (void)loaded;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    loadDefinitions();
    const nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, false);
    if (document.is_discarded())
        return 0;
    try {
        s11n::File file = s11n::File::decode(document);
        orrery::test::runEveryMigrationStep(file);
        const nlohmann::json encoded = file.encode();
        s11n::File::decode(encoded);
    } catch (const nlohmann::json::exception&) {
    }
    return 0;
}
