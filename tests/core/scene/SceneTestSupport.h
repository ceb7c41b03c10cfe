#pragma once

#include "core/scene/Scene.h"
#include "core/scene/SceneCallbackDelegate.h"
#include "tests/core/scene/ShippedDefinitions.h"

#include <string>
#include <vector>

namespace orrery::test {

// The shipped node definitions with their classes bound, then the tests' own definitions of types whose
// classes are not built yet (tests/data/scene/node-types.json). The registry is the current one while
// the object lives.
class SceneTypes : public ShippedDefinitions {
public:
    SceneTypes();
};

// Notes every event the scene reports, as "event argument".
class RecordingSceneDelegate : public SceneCallbackDelegate {
public:
    void nodeRenamed(const std::string& nodeId) override { events.push_back("nodeRenamed " + nodeId); }
    void compCreated(const std::string& nodeId) override { events.push_back("compCreated " + nodeId); }
    void compRemoved(const std::string& nodeId) override { events.push_back("compRemoved " + nodeId); }
    void assetLoaded(int index, int count) override {
        events.push_back("assetLoaded " + std::to_string(index) + "/" + std::to_string(count));
    }
    void nodeTaken() override { events.push_back("nodeTaken"); }

    std::vector<std::string> events;
};

// A scene as the application builds it (a new graph, an asset manager that builds "file" assets, the
// scene delegate installed), set up as a new scene of 1920 by 1080 pixels, frames 0 to 249 at 25 fps.
class SceneFixture {
public:
    SceneFixture();

    // Loads a scene file from tests/data/scene/; false when the scene refused it.
    bool load(const std::string& name);

    SceneTypes types;
    RecordingSceneDelegate delegate;
    Scene scene;
};

// The ids of a node's children in layer order.
std::vector<std::string> childIds(const Scene& scene, const std::string& id);
// The top-level node ids in layer order.
std::vector<std::string> topLevelIds(const Scene& scene);

} // namespace orrery::test
