#include "tests/core/scene/s11n/SceneFixtures.h"

#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

namespace orrery::test {

nlohmann::json sceneJson(const std::string& name) {
    return nlohmann::json::parse(readFile(dataPath("scene/" + name)), nullptr, false);
}

s11n::File sceneFile(const std::string& name) {
    return s11n::File::decode(sceneJson(name));
}

s11n::File fileFromText(const std::string& text) {
    return s11n::File::decode(nlohmann::json::parse(text));
}

s11n::Node& nodeById(s11n::File& file, const std::string& id) {
    for (s11n::Node& node : file.nodes) {
        if (node.nodeId == id)
            return node;
    }
    ADD_FAILURE() << "no node " << id;
    static s11n::Node missing;
    missing = {};
    return missing;
}

std::vector<std::string> childrenOf(const s11n::File& file, const std::string& id) {
    for (const s11n::NodeMeta& meta : file.nodeMeta) {
        if (meta.nodeId == id)
            return meta.children;
    }
    return {};
}

std::vector<std::string> connectionTexts(const s11n::File& file) {
    std::vector<std::string> texts;
    for (const s11n::Connection& connection : file.connections)
        texts.push_back(connection.from + " -> " + connection.to);
    return texts;
}

} // namespace orrery::test
