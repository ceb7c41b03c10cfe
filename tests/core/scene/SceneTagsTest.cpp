#include "core/graph/NodeBase.h"
#include "core/scene/Scene.h"
#include "core/scene/Tag.h"
#include "tests/core/scene/SceneTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using orrery::Tag;

class SceneTagsTest : public ::testing::Test {
protected:
    orrery::test::SceneFixture fixture;
    Scene& scene = fixture.scene;
    NodeBase* a = scene.createNode("rectangleShape", "");
    NodeBase* b = scene.createNode("rectangleShape", "");
    Tag* root = scene.createTag("Cast", "Cast", nullptr);
    Tag* hero = scene.createTag("Cast/Hero", "Hero", root);
    orrery::test::LogCapture log;
};

TEST_F(SceneTagsTest, TagsAreFoundByFullPathAndCreatedOnce) {
    EXPECT_EQ(scene.getTag("Cast/Hero"), hero);
    EXPECT_EQ(scene.getTag("Hero"), nullptr);
    EXPECT_EQ(scene.createTag("Cast/Hero", "Other", nullptr), hero);
    EXPECT_EQ(scene.getTags().size(), 2u);
}

TEST_F(SceneTagsTest, TaggingIsKeptOnBothSides) {
    EXPECT_TRUE(scene.addTagToNode(hero, a));
    EXPECT_FALSE(scene.addTagToNode(hero, a));
    EXPECT_TRUE(scene.addTagToNode(root, a));
    EXPECT_TRUE(scene.addTagToNode(hero, b));
    EXPECT_EQ(scene.getNodesForTag(hero), (std::vector<NodeBase*>{a, b}));
    EXPECT_EQ(scene.getTagsForNode(a), (std::vector<Tag*>{hero, root}));

    EXPECT_FALSE(scene.addTagToNode(hero, nullptr));
    EXPECT_TRUE(log.contains(spdlog::level::err, "Couldn't assign node for tag: Cast/Hero"));

    EXPECT_FALSE(scene.subtractTagFromNode(root, b));
    EXPECT_TRUE(scene.subtractTagFromNode(hero, a));
    EXPECT_EQ(scene.getNodesForTag(hero), std::vector<NodeBase*>{b});
    EXPECT_EQ(scene.getTagsForNode(a), std::vector<Tag*>{root});
}

TEST_F(SceneTagsTest, ClearingEmptiesTheSubtreeOnlyWhenRecursive) {
    scene.addTagToNode(root, a);
    scene.addTagToNode(hero, a);
    scene.addTagToNode(hero, b);
    scene.clearTag(root, false);
    EXPECT_TRUE(scene.getNodesForTag(root).empty());
    EXPECT_EQ(scene.getNodesForTag(hero).size(), 2u);
    EXPECT_EQ(scene.getTagsForNode(a), std::vector<Tag*>{hero});
    scene.addTagToNode(root, b);
    scene.clearTag(root, true);
    EXPECT_TRUE(scene.getNodesForTag(hero).empty());
    EXPECT_TRUE(scene.getTagsForNode(a).empty());
    EXPECT_TRUE(scene.getTagsForNode(b).empty());
}

TEST_F(SceneTagsTest, TakenTagsLeaveTheirChildrenBehind) {
    scene.addTagToNode(root, a);
    std::unique_ptr<Tag> taken = scene.takeTag(root);
    ASSERT_EQ(taken.get(), root);
    EXPECT_EQ(scene.getTag("Cast"), nullptr);
    EXPECT_EQ(scene.getTag("Cast/Hero"), hero);
    EXPECT_EQ(scene.getTags(), std::vector<Tag*>{hero});
    EXPECT_TRUE(scene.getTagsForNode(a).empty());

    Tag stranger("Stranger", nullptr);
    EXPECT_EQ(scene.takeTag(&stranger), nullptr);
    EXPECT_TRUE(log.contains(spdlog::level::debug, "Error. Can't take Tag: Stranger. It doesn't exist."));
}

} // namespace
