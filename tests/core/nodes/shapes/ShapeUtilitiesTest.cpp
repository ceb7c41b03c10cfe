#include "core/nodes/shapes/CustomShape.h"
#include "tests/core/nodes/shapes/ShapeTestSupport.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using orrery::test::ShapeGraphTest;

class ShapeUtilitiesTest : public ShapeGraphTest {
protected:
    static orrery::Rect box(const PolyMesh& mesh) { return mesh.geometry()->boundingRect(); }
};

TEST_F(ShapeUtilitiesTest, CustomShapePassesOnOrBakesItsSource) {
    auto* source = rectangle(10, 10);
    source->setAttr("position", Var(num3<double>{100, 0, 0}));
    NodeBase* custom = add("customShape");
    connect(source, "polyMesh", custom, "inputShape");
    EXPECT_EQ(box(meshOf(custom, "polyMesh")).position, (num2<double>{-5, -5}));
    custom->setAttr("bakeTransform", Var(true));
    EXPECT_EQ(box(meshOf(custom, "polyMesh")).position, (num2<double>{95, -5}));

    // Behind another custom shape, the placement baked is that of the shape behind it.
    NodeBase* outer = add("customShape");
    connect(custom, "polyMesh", outer, "inputShape");
    outer->setAttr("bakeTransform", Var(true));
    EXPECT_EQ(box(meshOf(outer, "polyMesh")).position, (num2<double>{195, -5}));

    NodeBase* unconnected = add("customShape");
    unconnected->setAttr("bakeTransform", Var(true));
    EXPECT_TRUE(meshOf(unconnected, "polyMesh").geometry()->empty());
}

TEST_F(ShapeUtilitiesTest, ShapeOffsetMovesNestedGeometryInItsOwnSpace) {
    PolyMesh nested(orrery::Path(), Color(0xffffffffu));
    orrery::Path square;
    square.addScreenRect({0, 0}, {2, 2});
    PolyMesh child(square, Color(0xffffffffu));
    child.setTransform(SkMatrix::Scale(3, 3));
    nested.addSubmesh(child);
    PolyMesh moved = nested;
    orrery::transformMeshGeometry(moved, SkMatrix::Translate(10, 0));
    EXPECT_EQ(box(moved.submeshes[0]).position, (num2<double>{10, 0}));
    EXPECT_EQ(moved.submeshes[0].transform(), SkMatrix::Scale(3, 3));

    auto* source = rectangle(4, 4);
    NodeBase* offset = add("shapeOffset");
    connect(source, "polyMesh", offset, "inputShape");
    // The offset sets up no drawing of its own: it is used by the shapes it feeds.
    NodeBase* shown = add("customShape");
    connect(offset, "polyMesh", shown, "inputShape");
    struct Case {
        num2<double> position;
        double rotation;
        num2<double> scale;
        orrery::Rect expected;
    };
    for (const Case& c :
         {Case{{0, 0}, 0, {1, 1}, {{-2, -2}, {4, 4}}}, Case{{10, 0}, 0, {1, 1}, {{8, -2}, {4, 4}}},
          Case{{0, 0}, 0, {0, 0}, {{0, 0}, {0, 0}}}}) {
        offset->setAttr("offsetPosition", Var(c.position));
        offset->setAttr("offsetRotation", Var(c.rotation));
        offset->setAttr("offsetScale", Var(c.scale));
        const orrery::Rect result = box(meshOf(shown, "polyMesh"));
        EXPECT_EQ(result.position, c.expected.position);
        EXPECT_EQ(result.size, c.expected.size);
    }
}

TEST_F(ShapeUtilitiesTest, BackgroundRectangle) {
    struct Case {
        num2<int> resolution;
        num2<int> shrink;
        num2<double> topLeft;
        num2<double> size;
    };
    const Case cases[] = {
        {{1920, 1080}, {0, 0}, {-960, -540}, {1920, 1080}},
        {{1920, 1080}, {100, 50}, {-860, -490}, {1720, 980}},
        {{1001, 3}, {0, 0}, {-500.5, -1.5}, {1001, 3}},
        // A margin beyond half the int range: the size is taken without overflow.
        {{0, 0}, {INT_MAX, 0}, {double(INT_MAX), 0}, {-2.0 * INT_MAX, 0}},
    };
    NodeBase* background = add("backgroundShape");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resolution.x);
        background->setAttr("resolution", Var(c.resolution));
        background->setAttr("shrink", Var(c.shrink));
        const orrery::Path path = *meshOf(background, "polyMesh").geometry();
        ASSERT_EQ(path.pointCount(), 4);
        EXPECT_FLOAT_EQ(float(path.pointAt(0).x), float(c.topLeft.x));
        EXPECT_FLOAT_EQ(float(path.pointAt(0).y), float(c.topLeft.y));
        EXPECT_FLOAT_EQ(float(path.pointAt(2).x - path.pointAt(0).x), float(c.size.x));
    }
}

} // namespace
