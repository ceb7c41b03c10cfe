#include "core/render/items/GraphicsItem.h"
#include "core/geometry/Path.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

orrery::Path rectPath(double x, double y, double w, double h) {
    orrery::Path path;
    path.addScreenRect(x, y, w, h);
    return path;
}

PolyMesh box(double x, double y, double w, double h) {
    return PolyMesh(rectPath(x, y, w, h), Color(0xffffffffu));
}

// Counts deletions so ownership can be checked.
struct CountedItem : GraphicsItem {
    explicit CountedItem(int* deleted) : deleted(deleted) {}
    ~CountedItem() override { ++*deleted; }
    int* deleted;
};

TEST(GraphicsItem, BoundsFollowCommittedMeshChangesOnly) {
    GraphicsItem item(box(0, 0, 10, 20));
    EXPECT_EQ(item.boundingRect().size, (num2<double>{10, 20}));
    item.getMutableMesh().setGeometry(rectPath(0, 0, 30, 30));
    EXPECT_EQ(item.boundingRect().size, (num2<double>{10, 20}));
    item.commitMeshChange();
    EXPECT_EQ(item.boundingRect().size, (num2<double>{30, 30}));
}

TEST(GraphicsItem, MovementTypesConstrainThePosition) {
    struct Case {
        GraphicsItem::MovementType type;
        num2<double> expected;
    };
    const Case cases[] = {
        {GraphicsItem::Free, {5, 7}},
        {GraphicsItem::HorizontalOnly, {5, 2}},
        {GraphicsItem::VerticalOnly, {1, 7}},
        {GraphicsItem::Fixed, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        GraphicsItem item;
        item.setPosition({1, 2});
        item.setMovementType(c.type);
        item.setPosition({5, 7});
        const SkPoint origin = item.renderTransform().mapXY(0, 0);
        EXPECT_FLOAT_EQ(origin.x(), c.expected.x);
        EXPECT_FLOAT_EQ(origin.y(), c.expected.y);
    }
}

TEST(GraphicsItem, TransformsTurnAboutThePivotAndChainToTheScene) {
    GraphicsItem root;
    root.setPosition({100, 0});
    auto* child = new GraphicsItem;
    child->setParentItem(&root);
    child->setPivot({10, 0});
    child->setRotation(90);
    const SkPoint local = child->renderTransform().mapXY(10, 0);
    EXPECT_NEAR(local.x(), 0, 1e-5);
    EXPECT_NEAR(local.y(), 0, 1e-5);
    const SkPoint scene = child->renderSceneTransform().mapXY(10, 0);
    EXPECT_NEAR(scene.x(), 100, 1e-5);
    EXPECT_NEAR(scene.y(), 0, 1e-5);
    const SkV4 deep = child->renderTransform3d() * SkV4{10, 0, 3, 1};
    EXPECT_NEAR(deep.x, 0, 1e-5);
    EXPECT_NEAR(deep.z, 3, 1e-5);
}

TEST(GraphicsItem, ReparentingKeepsParentAndChildListInStep) {
    GraphicsItem p;
    GraphicsItem q;
    auto* a = new GraphicsItem;
    auto* b = new GraphicsItem;
    auto* c = new GraphicsItem;
    a->setParentItem(&p);
    b->setParentItem(&p);
    c->setParentItem(&q);

    b->setParentItem(&p, true);
    EXPECT_EQ(p.childItems(), (std::vector<GraphicsItem*>{a, b})) << "already under p: order kept";
    c->setParentItem(&p, true);
    EXPECT_EQ(p.childItems(), (std::vector<GraphicsItem*>{c, a, b}));
    EXPECT_TRUE(q.childItems().empty());
    EXPECT_EQ(c->renderParent(), &p);

    // A parent inside the item's own subtree, or the item itself, would make a cycle.
    auto* grandchild = new GraphicsItem;
    grandchild->setParentItem(a);
    a->setParentItem(grandchild);
    a->setParentItem(a);
    EXPECT_EQ(a->renderParent(), &p);
    EXPECT_EQ(grandchild->renderParent(), a);
    EXPECT_EQ(p.childItems(), (std::vector<GraphicsItem*>{c, a, b}));

    std::vector<GraphicsItem*> offspring;
    p.getOffspring(offspring);
    EXPECT_EQ(offspring, (std::vector<GraphicsItem*>{c, a, grandchild, b}));
}

TEST(GraphicsItem, ARootDeletesItsSubtreeUnlessItHandedItOver) {
    int deleted = 0;
    auto parent = std::make_unique<GraphicsItem>();
    for (int i = 0; i < 3; ++i)
        (new CountedItem(&deleted))->setParentItem(parent.get());
    parent.reset();
    EXPECT_EQ(deleted, 3);

    deleted = 0;
    parent = std::make_unique<GraphicsItem>();
    std::vector<std::unique_ptr<CountedItem>> kept;
    for (int i = 0; i < 3; ++i) {
        kept.push_back(std::make_unique<CountedItem>(&deleted));
        kept.back()->setParentItem(parent.get());
    }
    parent->clearChildren();
    parent.reset();
    EXPECT_EQ(deleted, 0);
    for (const auto& item : kept)
        EXPECT_EQ(item->renderParent(), nullptr);
}

} // namespace
