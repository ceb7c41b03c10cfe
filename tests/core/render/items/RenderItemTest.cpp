#include "core/geometry/Path.h"
#include "core/render/items/GraphicsItem.h"
#include "tests/core/render/painting/PaintingTestSupport.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace {

using orrery::test::expectPremul;
using orrery::test::makeImage;
using orrery::test::paintInfoFor;
using orrery::test::rectPath;

PolyMesh box(double x, double y, double w, double h, uint32_t color = 0xffffffffu) {
    return PolyMesh(rectPath(x, y, w, h), Color(color));
}

// An item that opens what the tree queries need: beneath-drawing, guides, hittability and the
// protected tree helpers.
struct Item : GraphicsItem {
    using GraphicsItem::GraphicsItem;
    using GraphicsMeshItem::commonAncestorItem;
    using GraphicsMeshItem::depth;
    using GraphicsMeshItem::isAncestorOf;
    using GraphicsMeshItem::itemTransform;

    bool drawOnTopOfParent() const override { return onTop; }
    bool hasChildren() const override { return !childItems().empty(); }
    bool isGuide() const override { return guide; }
    bool isHittable() const override { return hittable && isVisible(); }
    bool drawsIn3D() const override { return in3D; }

    Item* add(PolyMesh mesh) {
        auto* child = new Item(std::move(mesh));
        child->setParentItem(this);
        return child;
    }

    bool onTop = true;
    bool guide = false;
    bool hittable = true;
    bool in3D = false;
};

void expectRect(const orrery::Rect& actual, const orrery::Rect& expected) {
    EXPECT_NEAR(actual.position.x, expected.position.x, 1e-4);
    EXPECT_NEAR(actual.position.y, expected.position.y, 1e-4);
    EXPECT_NEAR(actual.size.x, expected.size.x, 1e-4);
    EXPECT_NEAR(actual.size.y, expected.size.y, 1e-4);
}

TEST(RenderItem, TotalBoundsGatherTheVisibleChildrenUnderTheMatrix) {
    Item root;
    Item* child = root.add(box(10, 20, 30, 40));
    child->setPosition({5, 0});
    const SkMatrix twice = SkMatrix::Scale(2, 2);
    expectRect(root.totalBoundingRect(twice), orrery::Rect({30, 40}, {60, 80}));

    // A line of zero width still widens the result.
    root.add(box(0, 0, 0, 100));
    expectRect(root.totalBoundingRect(SkMatrix::I()), orrery::Rect({0, 0}, {45, 100}));

    root.add(box(-50, 0, 10, 10))->setVisible(false);
    expectRect(root.totalBoundingRect(SkMatrix::I()), orrery::Rect({0, 0}, {45, 100}));
}

TEST(RenderItem, TreeHelpersAndTransformsBetweenItems) {
    Item root;
    root.setPosition({100, 0});
    Item* a = root.add(box(0, 0, 1, 1));
    a->setPosition({10, 0});
    a->setRotation(90);
    Item* b = root.add(box(0, 0, 1, 1));
    b->setPosition({0, 20});
    b->setScale({2, 2});
    Item* a1 = a->add(box(0, 0, 1, 1));
    a1->setPosition({3, 4});
    Item other;

    EXPECT_EQ(a1->depth(), 2);
    EXPECT_TRUE(root.isAncestorOf(a1));
    EXPECT_FALSE(a1->isAncestorOf(&root));
    EXPECT_FALSE(root.isAncestorOf(&root));
    EXPECT_EQ(a1->commonAncestorItem(b), &root);
    EXPECT_EQ(a1->commonAncestorItem(a), a);
    EXPECT_EQ(a1->commonAncestorItem(&other), nullptr);

    // Mapping into another item and from there into the scene lands where the scene transform does.
    struct Case {
        const char* name;
        Item* from;
        Item* to;
    };
    const Case cases[] = {
        {"siblings", a, b},         {"child to parent", a1, a},   {"parent to child", a, a1},
        {"across branches", a1, b}, {"up two levels", a1, &root}, {"down two levels", &root, a1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SkPoint viaOther =
            c.to->renderSceneTransform().mapPoint(c.from->itemTransform(c.to).mapXY(7, 9));
        const SkPoint direct = c.from->renderSceneTransform().mapXY(7, 9);
        EXPECT_NEAR(viaOther.x(), direct.x(), 1e-4);
        EXPECT_NEAR(viaOther.y(), direct.y(), 1e-4);
    }
    EXPECT_TRUE(a->itemTransform(nullptr).isIdentity());
}

TEST(RenderItem, ClipPathsOfAncestors) {
    Item root;
    Item* clipping = root.add(box(0, 0, 10, 10));
    clipping->getMutableMesh().setClippingMask(rectPath(0, 0, 100, 100));
    Item* middle = clipping->add(box(0, 0, 10, 10));
    middle->setPosition({50, 0});
    Item* leaf = middle->add(box(0, 0, 10, 10));
    leaf->getMutableMesh().setClippingMask(rectPath(0, 0, 20, 20));
    Item* bare = middle->add(box(0, 0, 10, 10));

    EXPECT_TRUE(leaf->hasGlobalClipPath());
    EXPECT_FALSE(clipping->hasGlobalClipPath());
    expectRect(leaf->globalClipPath().boundingRect(), orrery::Rect({0, 0}, {20, 20}));
    expectRect(bare->globalClipPath().boundingRect(), orrery::Rect({-50, 0}, {100, 100}));
    // The ancestor's clip cuts the leaf's own: x from 0 to 50 in its space only.
    leaf->getMutableMesh().setClippingMask(rectPath(40, 0, 20, 20));
    expectRect(leaf->globalClipPath().boundingRect(), orrery::Rect({40, 0}, {10, 20}));
    expectRect(leaf->limitedGlobalClipPath(middle).boundingRect(), orrery::Rect({40, 0}, {20, 20}));
    EXPECT_TRUE(bare->limitedGlobalClipPath(middle).empty());
    leaf->getMutableMesh().setClippingMask(rectPath(60, 0, 20, 20));
    EXPECT_TRUE(leaf->globalClipPath().empty()) << "nothing left";

    Item unclipped;
    Item* own = unclipped.add(box(0, 0, 10, 10));
    own->getMutableMesh().setClippingMask(rectPath(0, 0, 5, 5));
    EXPECT_TRUE(own->globalClipPath().empty()) << "no ancestor clips";
}

TEST(RenderItem, PaintingOrderClipsGuidesIsolationAndGroupLayers) {
    struct Sample {
        int x, y;
        SkColor premul;
    };
    struct Case {
        const char* name;
        std::function<void(Item&, ShapeRendering::PaintInfo&)> build;
        std::vector<Sample> samples;
    };
    static const std::unordered_set<const NodeBase*> isolated{nullptr};
    const Case cases[] = {
        {"a child beneath its parent is not clipped by it, one on top is",
         [](Item& root, ShapeRendering::PaintInfo&) {
             root.setMesh(box(0, 0, 8, 8, 0xff0000ffu));
             root.getMutableMesh().setClippingMask(rectPath(0, 0, 24, 48));
             root.commitMeshChange();
             root.add(box(0, 10, 48, 8, 0xffff0000u))->onTop = false;
             root.add(box(0, 30, 48, 8, 0xff00ff00u));
         },
         {{4, 4, 0xff0000ff}, {40, 14, 0xffff0000}, {12, 34, 0xff00ff00}, {40, 34, 0x00000000}}},
        {"a hidden guide paints nothing itself but its children",
         [](Item& root, ShapeRendering::PaintInfo&) {
             root.setMesh(box(0, 0, 8, 8, 0xff0000ffu));
             root.guide = true;
             root.add(box(20, 20, 8, 8, 0xff00ff00u));
         },
         {{4, 4, 0x00000000}, {24, 24, 0xff00ff00}}},
        {"isolated elsewhere, neither the item nor its children paint themselves",
         [](Item& root, ShapeRendering::PaintInfo& info) {
             root.setMesh(box(0, 0, 8, 8, 0xff0000ffu));
             root.add(box(20, 20, 8, 8, 0xff00ff00u));
             info.isolatedNodes = &isolated;
         },
         {{4, 4, 0x00000000}, {24, 24, 0x00000000}}},
        {"state 2 paints the item once and its children see 0",
         [](Item& root, ShapeRendering::PaintInfo& info) {
             root.setMesh(box(0, 0, 8, 8, 0xff0000ffu));
             root.add(box(20, 20, 8, 8, 0xff00ff00u));
             info.isolatedNodes = &isolated;
             info.isolationState = 2;
         },
         {{4, 4, 0xff0000ff}, {24, 24, 0x00000000}}},
        {"state 1 paints the whole subtree",
         [](Item& root, ShapeRendering::PaintInfo& info) {
             root.setMesh(box(0, 0, 8, 8, 0xff0000ffu));
             root.add(box(20, 20, 8, 8, 0xff00ff00u));
             info.isolatedNodes = &isolated;
             info.isolationState = 1;
         },
         {{4, 4, 0xff0000ff}, {24, 24, 0xff00ff00}}},
        {"a group below full opacity paints itself and its children in one layer",
         [](Item& root, ShapeRendering::PaintInfo&) {
             root.setMesh(box(0, 0, 16, 16, 0xffff0000u));
             root.getMutableMesh().isGroup = true;
             root.getMutableMesh().setOpacity(0.5);
             root.add(box(8, 0, 16, 16, 0xff0000ffu));
         },
         {{4, 4, 0x80800000}, {12, 4, 0x80000080}, {20, 4, 0x80000080}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sk_sp<SkSurface> surface = makeImage();
        Item root;
        ShapeRendering::PaintInfo info = paintInfoFor(surface->getCanvas());
        c.build(root, info);
        root.paint(info);
        for (const Sample& s : c.samples) {
            SCOPED_TRACE(std::to_string(s.x) + ", " + std::to_string(s.y));
            expectPremul(*surface, s.x, s.y, s.premul);
        }
    }
}

TEST(RenderItem, HitTests) {
    Item root(box(0, 0, 100, 100));
    Item* a = root.add(box(0, 0, 10, 10));
    a->setPosition({20, 20});
    Item* a1 = a->add(box(0, 0, 10, 10));
    Item* clipped = root.add(box(60, 60, 10, 10));
    clipped->getMutableMesh().setClippingMask(rectPath(0, 0, 50, 50));
    clipped->add(box(60, 60, 10, 10));
    Item* hidden = root.add(box(80, 0, 10, 10));
    hidden->hittable = false;
    hidden->add(box(80, 0, 10, 10));

    const auto byPath = [&](const orrery::Path& path) {
        std::vector<IRenderItem*> found{nullptr};
        root.recursiveHitTest(path, found, std::nullopt);
        return std::vector<IRenderItem*>(found.begin() + 1, found.end());
    };
    const auto byRect = [&](double x, double y, double w, double h) { return byPath(rectPath(x, y, w, h)); };
    struct Case {
        const char* name;
        std::vector<IRenderItem*> found;
        std::vector<IRenderItem*> expected;
    };
    const Case cases[] = {
        {"parents before their children, across a transform", byRect(22, 22, 2, 2), {&root, a, a1}},
        {"touching an edge is no hit", byRect(30, 30, 5, 5), {&root}},
        {"a clip cuts the subtree off", byRect(62, 62, 2, 2), {&root}},
        {"an unhittable item hides its subtree", byRect(82, 2, 2, 2), {&root}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.found, c.expected);
    }

    std::vector<IRenderItem*> points;
    root.recursiveHitTest(num2<double>{5, 5}, points, std::nullopt);
    EXPECT_EQ(points, (std::vector<IRenderItem*>{&root, a, a1})) << "points are not transformed";
    points.clear();
    root.recursiveHitTest(num2<double>{65, 65}, points, std::nullopt);
    EXPECT_EQ(points, (std::vector<IRenderItem*>{&root}));

    // A view moves what a 3D item covers; a 2D item does not use it.
    const SkM44 view = SkM44::Translate(100, 0);
    for (bool in3D : {false, true}) {
        SCOPED_TRACE(in3D);
        Item item(box(0, 0, 10, 10));
        item.in3D = in3D;
        EXPECT_TRUE(item.hitTest(rectPath(2, 2, 2, 2), std::nullopt));
        EXPECT_EQ(item.hitTest(rectPath(2, 2, 2, 2), view), !in3D);
        EXPECT_EQ(item.hitTest(rectPath(102, 2, 2, 2), view), in3D);
    }

    // Scale (2, 4) and radius 8 give a 4 × 2 rectangle around the centre.
    Item probe(box(0, 0, 10, 10));
    EXPECT_TRUE(probe.hitTest({11.9, 5}, 8, {2, 4}, std::nullopt));
    EXPECT_FALSE(probe.hitTest({12.1, 5}, 8, {2, 4}, std::nullopt));
    EXPECT_TRUE(probe.hitTest({5, 10.9}, 8, {2, 4}, std::nullopt));
    EXPECT_FALSE(probe.hitTest({5, 11.1}, 8, {2, 4}, std::nullopt));
}

} // namespace
