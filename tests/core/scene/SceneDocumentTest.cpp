#include "core/geometry/LegacyEditablePath.h"
#include "core/graph/DependencyGraph.h"
#include "core/graph/HierarchyNode.h"
#include "core/graph/NodeBase.h"
#include "core/graph/NodeDefinition.h"
#include "core/graph/NodeQueries.h"
#include "core/graph/NodeRegistry.h"
#include "core/nodes/CompNode.h"
#include "core/scene/Scene.h"
#include "core/scene/Tag.h"
#include "core/scene/assets/AssetManager.h"
#include "tests/core/scene/SceneTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using orrery::test::childIds;
using orrery::test::topLevelIds;

class SceneDocumentTest : public ::testing::Test {
protected:
    orrery::test::SceneFixture fixture;
    Scene& scene = fixture.scene;
    orrery::test::LogCapture log;
};

TEST_F(SceneDocumentTest, NewSceneHasTheDefaultNodesAndOneComposition) {
    struct Case {
        std::string id;
        std::string type;
        std::string name;
    };
    const Case cases[] = {
        {"asset#1", "asset", ""},
        {"paletteContainer#1", "paletteContainer", ""},
        {"colorArray#1", "colorArray", "Default Scene Palette"},
        {"renderQueue#1", "renderQueue", ""},
        {"dynamicIndexManager#1", "dynamicIndexManager", "Render Manager"},
        {"compNode#1", "compNode", "Composition 1"},
    };
    // A second set-up gives the same ids: the graph's counters start again.
    for (int setup = 0; setup < 2; ++setup) {
        SCOPED_TRACE(setup);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.id);
            const NodeBase* node = scene.getNode(c.id);
            ASSERT_TRUE(node);
            EXPECT_EQ(node->getType(), c.type);
            if (!c.name.empty())
                EXPECT_EQ(scene.getNodeName(c.id), c.name);
            EXPECT_TRUE(scene.isSceneRootNode(c.id) || c.type == "compNode");
        }
        EXPECT_EQ(scene.graph()->nodeCount(), 6);
        EXPECT_EQ(childIds(scene, "paletteContainer#1"), std::vector<std::string>{"colorArray#1"});
        EXPECT_EQ(childIds(scene, "asset#1"), std::vector<std::string>{"compNode#1"});
        EXPECT_EQ(topLevelIds(scene), (std::vector<std::string>{"dynamicIndexManager#1", "renderQueue#1",
                                                                "paletteContainer#1", "asset#1"}));
        EXPECT_EQ(scene.getSceneAssetsNode(), "asset#1");
        EXPECT_EQ(scene.getScenePaletteNode(), "colorArray#1");
        EXPECT_EQ(scene.getRenderQueueNode(), "renderQueue#1");
        EXPECT_EQ(scene.getDynamicIndexNode(), "dynamicIndexManager#1");
        EXPECT_EQ(scene.getCompId(), "compNode#1");
        ASSERT_TRUE(scene.getComp());
        EXPECT_EQ(scene.compKeys(), std::set<std::string>{"compNode#1"});
        EXPECT_FALSE(scene.sceneWasConverted());
        scene.setSceneWasConverted();
        scene.setupNewScene({640, 360}, {10, 20}, 12.0, true, 0, Color::fromArgb(255, 1, 2, 3));
    }
    const CompNode* comp = scene.getComp();
    EXPECT_EQ(comp->getResolution(), (num2<int>{640, 360}));
    EXPECT_EQ(comp->getStartFrame(), 10);
    EXPECT_EQ(comp->getEndFrame(), 20);
    EXPECT_EQ(comp->getFPS(), 12.0);
    EXPECT_EQ(comp->getBackground(), Color::fromArgb(255, 1, 2, 3));
}

TEST_F(SceneDocumentTest, RootIdsAreFixedTexts) {
    scene.takeNode("asset#1");
    EXPECT_TRUE(scene.isSceneRootNode("asset#1"));
    EXPECT_FALSE(scene.isSceneRootNode("asset#2"));
    EXPECT_FALSE(scene.isSceneRootNode("compNode#1"));
}

TEST_F(SceneDocumentTest, NodesAreAddedCreatedAndTaken) {
    fixture.delegate.events.clear();
    EXPECT_EQ(scene.addNode(nullptr), "");
    EXPECT_EQ(scene.createNode("noSuchType", ""), nullptr);
    EXPECT_TRUE(log.contains(spdlog::level::debug, "Could not create a node of type: noSuchType."));

    NodeBase* comp = scene.createNode("compNode", "");
    ASSERT_TRUE(comp);
    EXPECT_EQ(comp->getId(), "compNode#2");
    EXPECT_EQ(fixture.delegate.events, std::vector<std::string>{"compCreated compNode#2"});
    // A composition made by the graph directly is not one of the scene's.
    scene.graph()->addNode(NodeRegistry::instance()->definition("compNode")->create());
    EXPECT_EQ(scene.compKeys(), (std::set<std::string>{"compNode#1", "compNode#2"}));
    EXPECT_EQ(scene.getNodeTypeCount("compNode"), 3);

    scene.setActiveComp(scene.getComp("compNode#2"));
    fixture.delegate.events.clear();
    std::unique_ptr<NodeBase> taken = scene.takeNode("compNode#2");
    ASSERT_TRUE(taken);
    EXPECT_EQ(fixture.delegate.events, (std::vector<std::string>{"compRemoved compNode#2", "nodeTaken"}));
    EXPECT_EQ(scene.getComp(), nullptr);
    EXPECT_EQ(scene.getCompId(), "compNode#2");
    EXPECT_EQ(scene.takeNode("compNode#2"), nullptr);
    EXPECT_EQ(scene.getNodeTypeCount("compNode"), 3);
}

TEST_F(SceneDocumentTest, DuplicatesAreNamedCopiesBesideTheirSource) {
    const std::string parent = scene.createNode("rectangleShape", "")->getId();
    const std::string child = scene.createNode("rectangleShape", "")->getId();
    scene.parentNode(child, parent, false, false);
    scene.setNodeName(child, "Rect");
    scene.getNode(child)->setAttr("dimensions", Var(num2<double>{3.0, 4.0}));

    const std::string copy = scene.duplicateNode(child);
    EXPECT_EQ(scene.getNodeName(copy), "Rect Copy");
    EXPECT_EQ(scene.getNode(copy)->getAttr("dimensions").as<num2<double>>(), (num2<double>{3.0, 4.0}));
    const std::string second = scene.duplicateNode(copy);
    EXPECT_EQ(scene.getNodeName(second), "Rect Copy");
    EXPECT_EQ(childIds(scene, parent), (std::vector<std::string>{second, copy, child}));

    const std::string topCopy = scene.duplicateNode(parent);
    EXPECT_EQ(topLevelIds(scene).front(), topCopy);
    EXPECT_TRUE(childIds(scene, topCopy).empty());

    EXPECT_EQ(scene.duplicateNode("missing#1"), "");
    EXPECT_TRUE(
        log.contains(spdlog::level::debug, "Error: Can't duplicate node 'missing#1'. It doesn't exist."));
}

TEST_F(SceneDocumentTest, ParentingRefusesWhatWouldBreakTheHierarchy) {
    const std::string a = scene.createNode("rectangleShape", "")->getId();
    const std::string b = scene.createNode("rectangleShape", "")->getId();
    scene.parentNode(b, a, false, false);
    struct Case {
        std::string child;
        std::string parent;
        std::string message;
    };
    const Case cases[] = {
        {"missing#1", a, "Can't parent non-existing node: missing#1."},
        {b, "missing#2", "Can't parent '" + b + "' under 'missing#2'. Parent doesn't exist."},
        {a, b, "Can't parent node under itself: " + a},
        {a, a, "Can't parent node under itself: " + a},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        log.clear();
        scene.parentNode(c.child, c.parent, true, true);
        EXPECT_TRUE(log.contains(spdlog::level::debug, c.message));
        EXPECT_EQ(childIds(scene, a), std::vector<std::string>{b});
    }
    // Colour swatches always go to the scene palette.
    const std::string swatch = scene.createNode("colorSwatch", "")->getId();
    scene.parentNode(swatch, a, false, false);
    EXPECT_EQ(scene.getNode(swatch)->hierarchy()->getParentId(), "colorArray#1");
    scene.parentNode(b, "", false, false);
    EXPECT_EQ(scene.getNode(b)->hierarchy()->getParent(), nullptr);
}

TEST_F(SceneDocumentTest, ParentingIntoACompositionRebindsTime) {
    const std::string shape = scene.createNode("rectangleShape", "")->getId();
    scene.parentNode(shape, "compNode#1", false, true);
    EXPECT_EQ(scene.parentCompForNode(shape), "compNode#1");
    EXPECT_EQ(scene.getAttr(shape, "time")->inputPath().toString(), "compNode#1.time");
    scene.parentNode(shape, "", false, true);
    EXPECT_EQ(scene.getAttr(shape, "time")->inputNode(), nullptr);
    EXPECT_EQ(scene.parentCompForNode(shape), "");
    EXPECT_EQ(scene.parentCompForNode("missing#1"), "");
}

TEST_F(SceneDocumentTest, ReorderingNeedsTheNodeAndAnExistingOrEmptySibling) {
    const std::string a = scene.createNode("rectangleShape", "")->getId();
    const std::string b = scene.createNode("rectangleShape", "")->getId();
    const std::vector<std::string> before = topLevelIds(scene);
    scene.reorderNode(a, "");
    EXPECT_NE(topLevelIds(scene), before);
    log.clear();
    scene.reorderNode("", b);
    EXPECT_TRUE(log.contains(spdlog::level::debug, "Error: Can't reorder non existing nodes:  or " + b));
    scene.reorderNode(a, "missing#1");
    EXPECT_TRUE(log.contains(spdlog::level::debug,
                             "Error: Can't reorder non existing nodes: " + a + " or missing#1"));
}

TEST_F(SceneDocumentTest, RenamingReportsAndAsksSchedulingGroupsToUpdate) {
    const std::string group = scene.createNode("schedulingGroup", "")->getId();
    const std::string shape = scene.createNode("rectangleShape", "")->getId();
    scene.parentNode(shape, group, false, false);
    fixture.delegate.events.clear();
    scene.setNodeName(shape, "Box");
    scene.setNodeName("missing#1", "Nothing");
    EXPECT_EQ(fixture.delegate.events, std::vector<std::string>{"nodeRenamed " + shape});
    EXPECT_TRUE(scene.getNode(group)->getAttr("needUpdate").as<bool>());
    EXPECT_EQ(scene.getNodeName("missing#1"), "");
}

TEST_F(SceneDocumentTest, ProjectSettingsNeedAProjectRoot) {
    orrery::ProjectSettings settings = orrery::MakeDefaultProjectSettings("/projects/show");
    settings.projectRoot.clear();
    scene.setProjectSettings(settings);
    EXPECT_FALSE(scene.hasProjectSettings());
    scene.setProjectRoot("/projects/show");
    EXPECT_TRUE(scene.hasProjectSettings());
    EXPECT_EQ(scene.getProjectSettings().name, "show");
}

TEST_F(SceneDocumentTest, TakingANodeLeavesNoTraceInSelectionOrTags) {
    NodeBase* shape = scene.createNode("rectangleShape", "");
    NodeBase* other = scene.createNode("rectangleShape", "");
    const Attribute* dimensions = shape->getNodeAttribute("dimensions");
    scene.setSelection({shape, other});
    scene.setSelectedAttributes({dimensions, other->getNodeAttribute("dimensions"), dimensions});
    scene.selectKeyframe({dimensions, "key-1"});
    scene.selectCV(shape->getId(), 4, orrery::SelectionType::Point);
    orrery::Tag* tag = scene.createTag("T", "T", nullptr);
    scene.addTagToNode(tag, shape);
    scene.addTagToNode(tag, other);

    const std::string id = shape->getId();
    std::unique_ptr<NodeBase> taken = scene.takeNode(id);
    EXPECT_EQ(scene.getSelection(), std::vector<NodeBase*>{other});
    EXPECT_EQ(scene.getSelectedAttributes(),
              std::vector<const Attribute*>{other->getNodeAttribute("dimensions")});
    EXPECT_TRUE(scene.getSelectedKeyframes().empty());
    EXPECT_EQ(scene.getSelectedCVs(id).second.at(4), (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(scene.getNodesForTag(tag), std::vector<NodeBase*>{other});
    EXPECT_TRUE(scene.getTagsForNode(taken.get()).empty());
}

TEST_F(SceneDocumentTest, SelectedNodeIdsFollowSelectionOrder) {
    NodeBase* a = scene.createNode("rectangleShape", "");
    NodeBase* b = scene.createNode("rectangleShape", "");
    scene.setSelection({b, a});
    EXPECT_EQ(orrery::getSelectedNodeIds(&scene), (std::vector<std::string>{b->getId(), a->getId()}));
}

} // namespace
