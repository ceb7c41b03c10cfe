#include "core/graph/Attribute.h"
#include "core/graph/ControlCenter.h"
#include "core/graph/DependencyGraph.h"
#include "core/graph/NodeBase.h"
#include "core/graph/NodeQueries.h"
#include "core/nodes/CompNode.h"
#include "core/scene/ISerializer.h"
#include "core/scene/NodeDefinitionLoader.h"
#include "core/scene/Scene.h"
#include "core/scene/Tag.h"
#include "core/scene/assets/AssetBase.h"
#include "core/scene/assets/AssetManager.h"
#include "core/scene/s11n/Asset.h"
#include "core/scene/s11n/File.h"
#include "tests/core/scene/SceneTestSupport.h"
#include "tests/core/scene/ShippedDefinitions.h"
#include "tests/core/scene/s11n/SceneFixtures.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using orrery::test::childIds;
using orrery::test::connectionTexts;
using orrery::test::sceneFile;

std::vector<std::string> nodeIds(const s11n::File& file) {
    std::vector<std::string> ids;
    for (const s11n::Node& node : file.nodes)
        ids.push_back(node.nodeId);
    std::sort(ids.begin(), ids.end());
    return ids;
}

const s11n::Node* findNode(const s11n::File& file, const std::string& id) {
    const auto found = std::find_if(file.nodes.begin(), file.nodes.end(),
                                    [&id](const s11n::Node& node) { return node.nodeId == id; });
    return found == file.nodes.end() ? nullptr : &*found;
}

std::vector<std::string> sorted(std::vector<std::string> texts) {
    std::sort(texts.begin(), texts.end());
    return texts;
}

class SceneFileTest : public ::testing::Test {
protected:
    orrery::test::SceneFixture fixture;
    Scene& scene = fixture.scene;
    orrery::test::LogCapture log;
};

TEST_F(SceneFileTest, LoadingRestoresHierarchyConnectionsTagsAssetsAndControlCentre) {
    scene.setProjectRoot("/show");
    fixture.delegate.events.clear();
    ASSERT_TRUE(fixture.load("hierarchy.orr"));

    EXPECT_EQ(childIds(scene, "rectangleShape#1"),
              (std::vector<std::string>{"rectangleShape#2", "rectangleShape#3", "rectangleShape#4"}));
    EXPECT_EQ(childIds(scene, "asset#1"), std::vector<std::string>{"compNode#1"});
    EXPECT_EQ(scene.getCompId(), "compNode#1");
    EXPECT_EQ(scene.getNodeName("compNode#1"), "Main");
    EXPECT_EQ(scene.getNode("rectangleShape#4")->getRelativeHierarchyOffset(), 12.0);
    EXPECT_EQ(scene.getAttr("rectangleShape#2", "dimensions.x")->inputPath().toString(),
              "animationCurve#2.out");
    EXPECT_EQ(scene.getNode("rectangleShape#3")->getAttr("filePath").as<std::string>(),
              "/show/footage/b.png");

    orrery::Tag* cast = scene.getTag("Cast");
    ASSERT_TRUE(cast);
    EXPECT_EQ(scene.getNodesForTag(cast), std::vector<NodeBase*>{scene.getNode("rectangleShape#2")});
    EXPECT_EQ(scene.getNodesForTag(scene.getTag("Cast/Lead")),
              std::vector<NodeBase*>{scene.getNode("rectangleShape#3")});
    EXPECT_TRUE(log.contains(spdlog::level::err, "Tag Node Missing: missing#9"));

    EXPECT_TRUE(log.contains(spdlog::level::err, "Asset Node Missing: missing#1"));
    AssetBase* asset = scene.assetManager()->getAsset("rectangleShape#3");
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->getSource(), "/show/footage/b.png");
    EXPECT_NE(std::find(fixture.delegate.events.begin(), fixture.delegate.events.end(), "assetLoaded 0/2"),
              fixture.delegate.events.end());

    const ControlCenter* center = scene.getComp()->getControlCenter();
    ASSERT_EQ(center->size(), 2u);
    EXPECT_EQ(center->getAttribute(1).toString(), "rectangleShape#3.filePath");
}

TEST_F(SceneFileTest, SavingWritesWhatLoadingRead) {
    scene.setProjectRoot("/show");
    ASSERT_TRUE(fixture.load("hierarchy.orr"));
    const s11n::File saved = scene.serialize();

    EXPECT_EQ(saved.resourceType, "orrery.scenefile");
    EXPECT_EQ(saved.version, "1.0.40");
    EXPECT_FALSE(saved.sessionId);
    EXPECT_EQ(saved.activeComp, "compNode#1");
    // The curve that drives nothing is not written, nor listed as a child.
    EXPECT_EQ(nodeIds(saved),
              (std::vector<std::string>{"animationCurve#2", "asset#1", "colorArray#1", "compNode#1",
                                        "dynamicIndexManager#1", "paletteContainer#1", "rectangleShape#1",
                                        "rectangleShape#2", "rectangleShape#3", "rectangleShape#4",
                                        "renderQueue#1"}));
    EXPECT_EQ(orrery::test::childrenOf(saved, "rectangleShape#2"),
              std::vector<std::string>{"animationCurve#2"});
    EXPECT_EQ(orrery::test::childrenOf(saved, "rectangleShape#1"),
              (std::vector<std::string>{"rectangleShape#2", "rectangleShape#3", "rectangleShape#4"}));
    EXPECT_EQ(sorted(connectionTexts(saved)),
              (std::vector<std::string>{"animationCurve#2.out -> rectangleShape#2.dimensions.x",
                                        "compNode#1.time -> rectangleShape#1.time",
                                        "rectangleShape#3.out -> rectangleShape#4.time"}));
    EXPECT_EQ(findNode(saved, "rectangleShape#3")->attributes.at("filePath").value.as<std::string>(),
              "@project/footage/b.png");
    ASSERT_EQ(saved.assets.size(), 1u);
    EXPECT_EQ(saved.assets[0].nodeId, "rectangleShape#3");
    EXPECT_EQ(saved.assets[0].data["filePath"], "@project/footage/b.png");
    ASSERT_EQ(saved.tags.size(), 1u);
    EXPECT_EQ(saved.tags[0].nodeIds, std::vector<std::string>{"rectangleShape#2"});
    ASSERT_EQ(saved.tags[0].children.size(), 1u);
    EXPECT_EQ(saved.tags[0].children[0].fullPath, "Cast/Lead");
    ASSERT_EQ(saved.controlCenter.count("compNode#1"), 1u);
    EXPECT_EQ(saved.controlCenter.at("compNode#1").paths.size(), 2u);

    // Loading the same record again gives the same ids and the same file.
    s11n::File again = saved;
    ASSERT_TRUE(scene.setupFromFile(again));
    EXPECT_EQ(scene.serialize().encode(), saved.encode());

    // Nodes left out are not named: a node whose children are all left out is not listed as a parent,
    // and a tag does not name them.
    ASSERT_TRUE(fixture.load("hierarchy.orr"));
    scene.takeNode("animationCurve#2");
    scene.addTagToNode(scene.getTag("Cast"), scene.getNode("animationCurve#1"));
    const s11n::File withoutCurves = scene.serialize();
    EXPECT_TRUE(std::none_of(withoutCurves.nodeMeta.begin(), withoutCurves.nodeMeta.end(),
                             [](const s11n::NodeMeta& meta) { return meta.nodeId == "rectangleShape#2"; }));
    ASSERT_EQ(withoutCurves.tags.size(), 1u);
    EXPECT_EQ(withoutCurves.tags[0].nodeIds, std::vector<std::string>{"rectangleShape#2"});
}

TEST_F(SceneFileTest, ConnectionsAreMendedAndTimeRemappingPulls) {
    s11n::File file = orrery::test::fileFromText(R"({
        "version": "1.0.40",
        "nodes": [
            {"nodeId": "animationCurve#1", "nodeType": "animationCurve"},
            {"nodeId": "rectangleShape#1", "nodeType": "rectangleShape"},
            {"nodeId": "pathLength#1", "nodeType": "pathLength"},
            {"nodeId": "compositionReference#1", "nodeType": "compositionReference"}
        ],
        "connections": [
            {"from": "rectangleShape#1.out", "to": "pathLength#1.inputPath"},
            {"from": "rectangleShape#1.dimensions.x", "to": "pathLength#1.inputPaths"},
            {"from": "animationCurve#1.out", "to": "compositionReference#1.timeRemapping"}
        ]
    })");
    ASSERT_TRUE(scene.setupFromFile(file));
    EXPECT_EQ(scene.getAttr("pathLength#1", "inputShape")->inputPath().toString(), "rectangleShape#1.out");
    EXPECT_EQ(scene.getAttr("pathLength#1", "inputPaths")->inputPath().toString(),
              "rectangleShape#1.dimensions.x");
    EXPECT_TRUE(scene.getAttr("animationCurve#1", "out")->autoPull());
}

TEST_F(SceneFileTest, VersionFixesApplyBelowTheirVersions) {
    struct Case {
        const char* version;
        bool wipes;
        bool celAnimation;
        bool frameRate;
        bool materialsHidden;
    };
    const Case cases[] = {
        {"1.0.15", true, true, true, true},
        {"1.0.16", false, true, true, true},
        {"1.0.38", false, false, false, true},
        {"1.0.40", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        s11n::File file = sceneFile("version-fixes.orr");
        file.version = c.version;
        ASSERT_TRUE(scene.setupFromFile(file));
        const auto fedBy = [this](const char* node, const char* attr) {
            const Attribute* attribute = scene.getAttr(node, attr);
            return attribute && attribute->inputNode() ? attribute->inputPath().toString() : std::string();
        };
        EXPECT_EQ(fedBy("radialWipe#1", "resolution"), c.wipes ? "compNode#1.resolution" : "");
        EXPECT_EQ(fedBy("linearWipe#1", "resolution"), c.wipes ? "compNode#1.resolution" : "");
        EXPECT_EQ(fedBy("radialWipe#2", "resolution"), "");
        EXPECT_EQ(scene.getNode("animationPath#1")->getAttr("celAnimation").as<bool>(), c.celAnimation);
        EXPECT_EQ(fedBy("frame#1", "fps"), c.frameRate ? "compNode#1.fps" : "");
        EXPECT_EQ(scene.getNode("strokeMaterial#1")->getAttr("showInProjectWindow").as<bool>(),
                  !c.materialsHidden);
        EXPECT_TRUE(scene.getNode("strokeMaterial#2")->getAttr("showInProjectWindow").as<bool>());
    }
}

TEST_F(SceneFileTest, FragmentsNameTheirActionAndCarryTheirInputs) {
    ASSERT_TRUE(fixture.load("hierarchy.orr"));
    struct Case {
        int action;
        const char* resourceType;
        bool session;
    };
    const Case cases[] = {
        {0, "orrery.component.export", false},    {1, "orrery.component.unknown", false},
        {2, "orrery.component.cut", false},       {3, "orrery.component.copy", true},
        {4, "orrery.component.unknown", false},   {5, "orrery.component.pastespecial", false},
        {6, "orrery.component.duplicate", false}, {9, "orrery.component.unknown", false},
    };
    NodeBase* a = scene.getNode("rectangleShape#2");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        const s11n::File fragment = scene.serializeNodes({a}, s11n::SerializeAction(c.action), false);
        EXPECT_EQ(fragment.resourceType, c.resourceType);
        EXPECT_EQ(fragment.version, "1.0.40");
        EXPECT_EQ(fragment.sessionId.has_value(), c.session);
        if (c.session)
            EXPECT_EQ(*fragment.sessionId, scene.getSessionId());
        EXPECT_TRUE(fragment.activeComp.empty());
        EXPECT_TRUE(fragment.controlCenter.empty());
    }

    // Animation curves feeding the node come along; with every input, so do other sources but the
    // active composition.
    const s11n::File curves = scene.serializeNodes({a}, s11n::SerializeAction::Copy, false);
    EXPECT_EQ(nodeIds(curves), (std::vector<std::string>{"animationCurve#2", "rectangleShape#2"}));
    NodeBase* c = scene.getNode("rectangleShape#4");
    EXPECT_EQ(nodeIds(scene.serializeNodes({c}, s11n::SerializeAction::Copy, false)),
              std::vector<std::string>{"rectangleShape#4"});
    EXPECT_EQ(nodeIds(scene.serializeNodes({c}, s11n::SerializeAction::Copy, true)),
              (std::vector<std::string>{"rectangleShape#3", "rectangleShape#4"}));
    NodeBase* p = scene.getNode("rectangleShape#1");
    const s11n::File parent = scene.serializeNodes({p}, s11n::SerializeAction::Copy, true);
    EXPECT_EQ(nodeIds(parent),
              (std::vector<std::string>{"animationCurve#2", "rectangleShape#1", "rectangleShape#2",
                                        "rectangleShape#3", "rectangleShape#4"}));
    // Every asset and tag of the scene goes with any fragment, also an empty selection's.
    scene.clearSelection();
    const s11n::File empty = scene.serializeSelectionToString(s11n::SerializeAction::Export);
    EXPECT_TRUE(empty.nodes.empty());
    EXPECT_EQ(empty.assets.size(), 1u);
    EXPECT_EQ(empty.tags.size(), 1u);
}

// The viewport keeps its guides through the scene's serializers.
class GuideSerializer : public orrery::ISerializer {
public:
    void load(const s11n::File& file) override { loaded = file.backgroundMode; }
    void save(s11n::File& file) override { file.backgroundMode = 3; }
    int loaded = -1;
};

TEST_F(SceneFileTest, SerializersSaveWholeScenesAndLoadEveryFile) {
    GuideSerializer serializer;
    scene.addSerializer(&serializer);
    scene.addSerializer(&serializer);
    s11n::File saved = scene.serialize();
    EXPECT_EQ(saved.backgroundMode, 3);
    EXPECT_EQ(scene.serializeNodes({}, s11n::SerializeAction::Copy, false).backgroundMode, 0);
    ASSERT_TRUE(scene.setupFromFile(saved));
    EXPECT_EQ(serializer.loaded, 3);
    scene.removeSerializer(&serializer);
    EXPECT_EQ(scene.serialize().backgroundMode, 0);
}

TEST(SceneFileRoots, RootRecordsReadTheirPathsBack) {
    nlohmann::json definitions = orrery::test::shippedDefinitionsJson();
    for (nlohmann::json& definition : definitions) {
        if (definition["nodeType"] == "renderQueue")
            definition["attributes"]["filePath"] = {{"type", "string"}, {"default", ""}};
    }
    NodeRegistry registry;
    NodeDefinitionLoader().loadDefinitions(&registry, definitions);
    Scene scene(std::make_unique<DependencyGraph>(), std::make_unique<AssetManager>());
    scene.setProjectRoot("/show");
    s11n::File file = orrery::test::fileFromText(R"({
        "version": "1.0.40",
        "nodes": [{"nodeId": "renderQueue#1", "nodeType": "renderQueue",
                   "attributes": {"filePath": {"value": "@project/renders/out.png", "varType": "string"}}}]
    })");
    ASSERT_TRUE(scene.setupFromFile(file));
    EXPECT_EQ(scene.getNode("renderQueue#1")->getAttr("filePath").as<std::string>(), "/show/renders/out.png");
    const s11n::File saved = scene.serialize();
    EXPECT_EQ(findNode(saved, "renderQueue#1")->attributes.at("filePath").value.as<std::string>(),
              "@project/renders/out.png");
}

} // namespace
