#include "core/scene/Tag.h"

#include <gtest/gtest.h>

namespace {

using orrery::Tag;

TEST(Tag, ChildrenKeepConstructionOrderAndPathsFollowRenames) {
    Tag root("Characters", nullptr);
    Tag hero("Hero", &root);
    Tag villain("Villain", &root);
    Tag arm("Arm", &hero);
    EXPECT_EQ(root.children(), (std::vector<Tag*>{&hero, &villain}));
    EXPECT_EQ(arm.parent(), &hero);
    EXPECT_EQ(root.fullPath(), "Characters");
    EXPECT_EQ(arm.fullPath(), "Characters/Hero/Arm");
    hero.rename("Lead");
    EXPECT_EQ(arm.fullPath(), "Characters/Lead/Arm");
    EXPECT_TRUE(arm.persistent);
}

TEST(Tag, TakeChildRemovesTheFirstOccurrenceOnly) {
    Tag root("Root", nullptr);
    Tag a("A", nullptr);
    Tag b("B", nullptr);
    root.addChild(&a);
    root.addChild(&b);
    root.addChild(&a);
    root.takeChild(&a);
    EXPECT_EQ(root.children(), (std::vector<Tag*>{&b, &a}));
    Tag stranger("Stranger", nullptr);
    root.takeChild(&stranger);
    EXPECT_EQ(root.children(), (std::vector<Tag*>{&b, &a}));
    EXPECT_EQ(a.parent(), nullptr);
}

TEST(Tag, ColourIsEmptyUntilSet) {
    Tag tag("T", nullptr);
    EXPECT_FALSE(tag.color());
    tag.setClour(Color::fromArgb(255, 10, 20, 30));
    tag.setClour(Color::fromArgb(4, 1, 2, 3));
    EXPECT_EQ(tag.color(), Color::fromArgb(4, 1, 2, 3));
}

} // namespace
