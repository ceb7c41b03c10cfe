#include "core/geometry/LegacyEditablePath.h"
#include "core/graph/NodeBase.h"
#include "core/scene/Scene.h"
#include "core/scene/Tag.h"
#include "tests/core/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

namespace {

using Flags = std::array<bool, 3>;

class SceneSelectionTest : public ::testing::Test {
protected:
    orrery::test::SceneFixture fixture;
    Scene& scene = fixture.scene;
    NodeBase* a = scene.createNode("rectangleShape", "");
    NodeBase* b = scene.createNode("rectangleShape", "");
    const Attribute* width = a->getNodeAttribute("dimensions");
    const Attribute* height = b->getNodeAttribute("dimensions");
};

TEST_F(SceneSelectionTest, NodesAreSelectedOnceInOrder) {
    scene.setSelection({a, b, a});
    EXPECT_EQ(scene.getSelection(), (std::vector<NodeBase*>{a, b}));
    scene.deselectNode(scene.getNode("compNode#1"));
    EXPECT_EQ(scene.getSelection(), (std::vector<NodeBase*>{a, b}));
    scene.deselectNode(a);
    EXPECT_EQ(scene.getSelection(), std::vector<NodeBase*>{b});
    scene.clearSelection();
    EXPECT_TRUE(scene.getSelection().empty());
}

TEST_F(SceneSelectionTest, AttributesKeysAndTagsSelectOnceButSetExactly) {
    scene.selectAttribute(width);
    scene.selectAttribute(width);
    EXPECT_EQ(scene.getSelectedAttributes(), std::vector<const Attribute*>{width});
    scene.setSelectedAttributes({width, height, width});
    scene.deselectAttribute(width);
    EXPECT_EQ(scene.getSelectedAttributes(), (std::vector<const Attribute*>{height, width}));

    scene.selectKeyframe({width, "k1"});
    scene.selectKeyframe({width, "k2"});
    scene.selectKeyframe({width, "k1"});
    EXPECT_EQ(scene.getSelectedKeyframes().size(), 2u);
    scene.deselectKeyframe({height, "k1"});
    scene.deselectKeyframe({width, "k1"});
    EXPECT_EQ(scene.getSelectedKeyframes(), (std::vector<Scene::KeyframeSelection>{{width, "k2"}}));

    const orrery::Tag* tag = scene.createTag("T", "T", nullptr);
    scene.selectTag(tag);
    scene.selectTag(tag);
    EXPECT_EQ(scene.getSelectedTags(), std::vector<const orrery::Tag*>{tag});
    scene.setSelectedTags({tag, tag});
    scene.deselectTag(tag);
    EXPECT_EQ(scene.getSelectedTags(), std::vector<const orrery::Tag*>{tag});
}

TEST_F(SceneSelectionTest, ControlPointsKeepTheirEntriesWhenCleared) {
    EXPECT_TRUE(scene.getSelectedCVs("shape#9").second.empty());
    ASSERT_EQ(scene.getAllSelectedCVs().size(), 1u);
    EXPECT_EQ(scene.getAllSelectedCVs()[0].first, "shape#9");

    scene.selectCV("shape#1", 7, orrery::SelectionType::Handle);
    scene.selectCV("shape#1", 7, orrery::SelectionType::Other);
    EXPECT_EQ(scene.getSelectedCVs("shape#1").second.at(7), (Flags{false, true, true}));
    scene.deselectCV("shape#1", 7);
    scene.selectCV("shape#1", 8, orrery::SelectionType::Point);
    EXPECT_EQ(scene.getSelectedCVs("shape#1").second.at(7), (Flags{false, true, true}));
    scene.deselectCV("shape#2", 1);
    EXPECT_EQ(scene.getAllSelectedCVs().size(), 2u);

    SelectablePath replacement;
    replacement[3] = {true, false, false};
    scene.setSelectedCVs("shape#1", replacement);
    scene.setSelectedCVs("shape#3", replacement);
    EXPECT_EQ(scene.getSelectedCVs("shape#1").second.size(), 1u);

    scene.clearAllCVs();
    ASSERT_EQ(scene.getAllSelectedCVs().size(), 3u);
    for (const Scene::CVSelection& entry : scene.getAllSelectedCVs()) {
        for (const auto& [point, flags] : entry.second)
            EXPECT_EQ(flags, (Flags{false, false, false}));
    }
    EXPECT_EQ(scene.getSelectedCVs("shape#3").second.count(3), 1u);
}

} // namespace
