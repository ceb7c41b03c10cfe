#include "tests/core/scene/SceneTestSupport.h"

#include "core/graph/DependencyGraph.h"
#include "core/graph/HierarchyNode.h"
#include "core/graph/NodeBase.h"
#include "core/scene/INamedPathHelper.h"
#include "core/scene/NodeDefinitionLoader.h"
#include "core/scene/assets/AssetBase.h"
#include "core/scene/assets/AssetManager.h"
#include "core/scene/assets/AssetProvider.h"
#include "core/scene/s11n/File.h"
#include "tests/core/scene/s11n/SceneFixtures.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

#include <nlohmann/json.hpp>

namespace orrery::test {
namespace {

// A file asset as the application's kinds store it: its path, written against the project's folders.
class FileAsset : public AssetBase {
public:
    explicit FileAsset(std::string path) : path(std::move(path)) {}
    Type getType() const override { return Image; }
    AssetData* getData() override { return nullptr; }
    std::pair<std::string, nlohmann::json> save(const INamedPathHelper* helper) const override {
        return {"file", {{"filePath", helper ? helper->encode(path) : path}}};
    }
    std::string getSource() const override { return path; }
    std::string getURI() const override { return path; }

    std::string path;
};

class FileProvider : public AssetProvider {
public:
    std::unique_ptr<AssetBase> fromJSON(const std::string& type, const nlohmann::json& data,
                                        const INamedPathHelper* helper) override {
        if (type != "file" || !data.is_object() || !data.contains("filePath") ||
            !data["filePath"].is_string())
            return nullptr;
        const std::string stored = data["filePath"].get<std::string>();
        return std::make_unique<FileAsset>(helper ? helper->decode(stored).value_or(stored) : stored);
    }
};

std::unique_ptr<AssetManager> fileAssets() {
    auto manager = std::make_unique<AssetManager>();
    manager->addProvider(std::make_unique<FileProvider>());
    return manager;
}

std::vector<std::string> idsOf(const std::vector<NodeBase*>& nodes) {
    std::vector<std::string> ids;
    for (const NodeBase* node : nodes)
        ids.push_back(node->getId());
    return ids;
}

} // namespace

SceneTypes::SceneTypes() {
    NodeDefinitionLoader().loadDefinitions(
        &registry, nlohmann::json::parse(readFile(dataPath("scene/node-types.json"))));
}

SceneFixture::SceneFixture() : scene(std::make_unique<DependencyGraph>(), fileAssets()) {
    scene.setSceneCallbackDelegate(&delegate);
    scene.setupNewScene({1920, 1080}, {0, 249}, 25.0, false, 0, Color());
}

bool SceneFixture::load(const std::string& name) {
    s11n::File file = sceneFile(name);
    return scene.setupFromFile(file);
}

std::vector<std::string> childIds(const Scene& scene, const std::string& id) {
    const NodeBase* node = scene.getNode(id);
    return node ? idsOf(node->hierarchy()->getChildNodes()) : std::vector<std::string>();
}

std::vector<std::string> topLevelIds(const Scene& scene) {
    return idsOf(scene.graph()->topLevelNodes());
}

} // namespace orrery::test
