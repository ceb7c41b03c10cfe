#include "core/graph/HierarchyNode.h"
#include "core/graph/NodeBase.h"
#include "core/scene/Scene.h"
#include "core/scene/SceneLoadReport.h"
#include "core/scene/s11n/Asset.h"
#include "core/scene/s11n/File.h"
#include "tests/core/scene/SceneTestSupport.h"
#include "tests/core/scene/s11n/SceneFixtures.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

namespace {

using orrery::test::childrenOf;
using orrery::test::connectionTexts;
using orrery::test::sceneFile;

const s11n::Node& record(const s11n::File& file, const std::string& id) {
    const auto found = std::find_if(file.nodes.begin(), file.nodes.end(),
                                    [&id](const s11n::Node& node) { return node.nodeId == id; });
    if (found == file.nodes.end()) {
        ADD_FAILURE() << "no node " << id;
        static const s11n::Node missing;
        return missing;
    }
    return *found;
}

std::vector<std::string> sorted(std::vector<std::string> texts) {
    std::sort(texts.begin(), texts.end());
    return texts;
}

std::vector<std::string> assetTexts(const s11n::File& file) {
    std::vector<std::string> texts;
    for (const s11n::Asset& asset : file.assets)
        texts.push_back(asset.nodeId + " " + asset.type + " " + asset.data.dump());
    return sorted(texts);
}

class SceneKeptRecordsTest : public ::testing::Test {
protected:
    orrery::test::SceneFixture fixture;
    Scene& scene = fixture.scene;
    orrery::test::LogCapture log;
};

TEST_F(SceneKeptRecordsTest, WhatCannotBeAppliedIsReportedOncePerKind) {
    ASSERT_TRUE(fixture.load("unbuilt-types.orr"));
    const std::vector<std::string> warnings = [this] {
        std::vector<std::string> texts;
        for (const orrery::test::LogLine& line : log.lines()) {
            if (line.level == spdlog::level::warn)
                texts.push_back(line.text);
        }
        return texts;
    }();
    EXPECT_EQ(
        warnings,
        (std::vector<std::string>{
            "Scene file: 2 node(s) of unknown types kept as written: hologramFilter (1), volumetricShader "
            "(1)",
            "Scene file: 1 attribute(s) unknown to their nodes kept as written: rectangleShape.newerThing "
            "(1)",
            "Scene file: 3 connection(s) that could not be made kept as written: volumetricShader#1.out -> "
            "rectangleShape#2.dimensions.x, rectangleShape#1.out -> rectangleShape#3.newerInput, "
            "rectangleShape#2.out -> volumetricShader#1.scale",
            "Scene file: 2 asset(s) that no provider could load kept as written: cloudSheet (1), file (1)",
        }));
    const SceneLoadReport& report = scene.getLoadReport();
    EXPECT_FALSE(report.empty());
    EXPECT_FALSE(report.newerVersion);
    EXPECT_EQ(report.unknownNodeTypes,
              (std::map<std::string, int>{{"hologramFilter", 1}, {"volumetricShader", 1}}));
    EXPECT_EQ(report.refusedConnections.size(), 3u);
    // The nodes that could be made are in the scene as usual.
    EXPECT_EQ(orrery::test::childIds(scene, "rectangleShape#1"),
              (std::vector<std::string>{"rectangleShape#2", "rectangleShape#3"}));
    EXPECT_EQ(scene.getNode("rectangleShape#4")->hierarchy()->getParent(), nullptr);

    // A new scene has nothing to report.
    scene.setupNewScene({100, 100}, {0, 10}, 25.0, false, 0, Color());
    EXPECT_TRUE(scene.getLoadReport().empty());
}

TEST_F(SceneKeptRecordsTest, UnbuiltTypesSurviveLoadAndSave) {
    const s11n::File file = sceneFile("unbuilt-types.orr");
    ASSERT_TRUE(fixture.load("unbuilt-types.orr"));
    const s11n::File saved = scene.serialize();

    for (const char* id : {"volumetricShader#1", "hologramFilter#1"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(record(saved, id).encode(), record(file, id).encode());
    }
    EXPECT_EQ(record(saved, "rectangleShape#1").attributes.at("newerThing").encode(),
              record(file, "rectangleShape#1").attributes.at("newerThing").encode());
    EXPECT_EQ(record(saved, "rectangleShape#3").alias, "volumetricShader#1");
    EXPECT_EQ(childrenOf(saved, "rectangleShape#1"),
              (std::vector<std::string>{"rectangleShape#2", "volumetricShader#1", "rectangleShape#3"}));
    EXPECT_EQ(childrenOf(saved, "volumetricShader#1"),
              (std::vector<std::string>{"rectangleShape#4", "hologramFilter#1"}));
    EXPECT_EQ(sorted(connectionTexts(saved)), sorted(connectionTexts(file)));
    EXPECT_EQ(assetTexts(saved), assetTexts(file));
    ASSERT_EQ(saved.tags.size(), 1u);
    EXPECT_EQ(sorted(saved.tags[0].nodeIds), sorted(file.tags[0].nodeIds));

    // Load, save, load again: the same records.
    s11n::File again = saved;
    ASSERT_TRUE(scene.setupFromFile(again));
    EXPECT_EQ(scene.serialize().encode(), saved.encode());
}

TEST_F(SceneKeptRecordsTest, KeptRecordsGoWithTheNodesTheyBelongTo) {
    ASSERT_TRUE(fixture.load("unbuilt-types.orr"));
    const s11n::File fragment =
        scene.serializeNodes({scene.getNode("rectangleShape#1")}, s11n::SerializeAction::Copy, false);
    EXPECT_EQ(record(fragment, "volumetricShader#1").nodeType, "volumetricShader");
    EXPECT_EQ(record(fragment, "hologramFilter#1").nodeType, "hologramFilter");
    EXPECT_EQ(record(fragment, "rectangleShape#1").attributes.count("newerThing"), 1u);
    const s11n::File other =
        scene.serializeNodes({scene.getNode("rectangleShape#4")}, s11n::SerializeAction::Copy, false);
    EXPECT_EQ(other.nodes.size(), 1u);
    EXPECT_EQ(connectionTexts(other),
              std::vector<std::string>{"rectangleShape#1.out -> rectangleShape#4.time"});

    scene.takeNode("rectangleShape#1");
    const s11n::File saved = scene.serialize();
    EXPECT_EQ(record(saved, "volumetricShader#1").nodeType, "volumetricShader");
    EXPECT_TRUE(childrenOf(saved, "rectangleShape#1").empty());
    EXPECT_EQ(sorted(connectionTexts(saved)),
              (std::vector<std::string>{"rectangleShape#2.out -> volumetricShader#1.scale",
                                        "volumetricShader#1.out -> rectangleShape#2.dimensions.x"}));
    EXPECT_EQ(assetTexts(saved),
              std::vector<std::string>{R"(volumetricShader#1 file {"filePath":"/noise.png"})"});
}

// A kept record holds its id: the first composition, a node of the file with the same id and later
// nodes take others, so that no two records of a save share an id. Of two unknown records with one id
// the second cannot be written back beside the first: it is dropped with an error.
TEST_F(SceneKeptRecordsTest, KeptRecordsKeepTheirIds) {
    s11n::File file = s11n::File::decode(nlohmann::json::parse(R"({"version": "1.0.40", "nodes": [
        {"nodeId": "compNode#1", "nodeType": "hologramComp"},
        {"nodeId": "compNode#1", "nodeType": "volumetricShader"},
        {"nodeId": "compNode#1", "nodeType": "compNode"}]})"));
    ASSERT_TRUE(scene.setupFromFile(file));
    EXPECT_TRUE(
        log.contains(spdlog::level::err,
                     "Can't keep node record 'compNode#1' of type 'volumetricShader': another node has "
                     "its id."));
    NodeBase* made = scene.createNode("compNode", "");
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->getId(), "compNode#1");

    const s11n::File saved = scene.serialize();
    std::vector<std::string> ids;
    for (const s11n::Node& node : saved.nodes)
        ids.push_back(node.nodeId);
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size());
    EXPECT_EQ(record(saved, "compNode#1").nodeType, "hologramComp");

    s11n::File again = saved;
    ASSERT_TRUE(scene.setupFromFile(again));
    EXPECT_EQ(scene.serialize().encode(), saved.encode());
}

TEST_F(SceneKeptRecordsTest, NewerFilesLoadUnmigratedWithOneWarning) {
    s11n::File file = orrery::test::fileFromText(R"({
        "version": "1.1.0",
        "nodes": [
            {"nodeId": "animationCurve#1", "nodeType": "animationCurve",
             "attributes": {"futureSetting": {"value": 1, "varType": "int"}}},
            {"nodeId": "sparkleEmitter#1", "nodeType": "sparkleEmitter"}
        ],
        "connections": [{"from": "animationCurve#1.out", "to": "sparkleEmitter#1.rate"}]
    })");
    ASSERT_TRUE(scene.setupFromFile(file));
    EXPECT_TRUE(log.contains(spdlog::level::warn, "Scene file version 1.1.0 is newer than 1.0.40: what this "
                                                  "version does not know is kept as written."));
    EXPECT_TRUE(scene.getLoadReport().newerVersion);
    EXPECT_EQ(scene.getLoadReport().version, "1.1.0");
    EXPECT_FALSE(scene.getNode("animationCurve#1")->getAttr("legacyConstrain").as<bool>());
    const s11n::File saved = scene.serialize();
    EXPECT_EQ(record(saved, "animationCurve#1").attributes.count("futureSetting"), 1u);
    EXPECT_EQ(record(saved, "sparkleEmitter#1").nodeType, "sparkleEmitter");
    EXPECT_EQ(connectionTexts(saved),
              std::vector<std::string>{"animationCurve#1.out -> sparkleEmitter#1.rate"});
}

TEST_F(SceneKeptRecordsTest, UnparsableVersionsAreRefusedBeforeAnythingChanges) {
    scene.setNodeName(scene.createNode("rectangleShape", "")->getId(), "Keep");
    const std::string before = scene.serialize().encode().dump();
    const uint32_t session = scene.getSessionId();
    for (const char* version : {"1", "1.0.256", "1.0.5-gamma", "v1.0.40", "1.0.5-al"}) {
        SCOPED_TRACE(version);
        s11n::File file = sceneFile("hierarchy.orr");
        file.version = version;
        log.clear();
        EXPECT_FALSE(scene.setupFromFile(file));
        EXPECT_TRUE(log.contains(spdlog::level::err, std::string("Can't load scene file: its version '") +
                                                         version + "' is not a valid version."));
        EXPECT_FALSE(file.migrated);
        EXPECT_EQ(scene.serialize().encode().dump(), before);
        EXPECT_EQ(scene.getSessionId(), session);
    }
}

TEST_F(SceneKeptRecordsTest, FilesWithoutAVersionAreTheOldest) {
    s11n::File file = orrery::test::fileFromText(R"({
        "nodes": [{"nodeId": "animationCurve#1", "nodeType": "animationCurve"}]
    })");
    ASSERT_TRUE(scene.setupFromFile(file));
    EXPECT_TRUE(scene.getNode("animationCurve#1")->getAttr("legacyConstrain").as<bool>());
    EXPECT_EQ(file.encode()["version"], "1.0.40");
}

} // namespace
