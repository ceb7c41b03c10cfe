#include "core/nodes/shapes/OutlineShape.h"
#include "core/geometry/PathOffset.h"
#include "core/geometry/Stroke.h"
#include "core/nodes/CompNode.h"
#include "core/util/DashPattern.h"
#include "tests/core/nodes/shapes/ShapeTestSupport.h"
#include "tests/core/render/RenderTestSupport.h"

#include "include/core/SkPaint.h"
#include "include/core/SkPathEffect.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class OutlineShapeTest : public orrery::test::ShapeGraphTest {
protected:
    NodeBase* outlineOf(std::initializer_list<NodeBase*> shapes, double width) {
        NodeBase* outline = add("outline");
        for (NodeBase* shape : shapes)
            appendConnected(shape, outline, "inputShape");
        outline->setAttr("width", Var(width));
        return outline;
    }

    static orrery::Path rectanglePath(num2<double> size) {
        orrery::Path path;
        path.addScreenRect({-size.x / 2, -size.y / 2}, size);
        return path;
    }

    static void expectBox(const orrery::Rect& box, orrery::Rect expected, double tolerance = 1e-3) {
        EXPECT_NEAR(box.position.x, expected.position.x, tolerance);
        EXPECT_NEAR(box.position.y, expected.position.y, tolerance);
        EXPECT_NEAR(box.size.x, expected.size.x, tolerance);
        EXPECT_NEAR(box.size.y, expected.size.y, tolerance);
    }
};

TEST_F(OutlineShapeTest, OutlinesTheStrokeBandOfEachShape) {
    struct Case {
        const char* name;
        double offset;
        bool cleanUp;
        int contours;
        orrery::Rect box;
    };
    const Case cases[] = {
        {"band", 0, false, 2, {{-55, -35}, {110, 70}}},
        {"grown first", 5, false, 2, {{-60, -40}, {120, 80}}},
        {"cleaned up", 0, true, 2, {{-55, -35}, {110, 70}}},
    };
    NodeBase* outline = outlineOf({rectangle(100, 60)}, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        outline->setAttr("offset", Var(c.offset));
        outline->setAttr("cleanUp", Var(c.cleanUp));
        const PolyMesh mesh = meshOf(outline, "polyMesh");
        EXPECT_EQ(verbs(*mesh.geometry(), SkPath::kMove_Verb), c.contours);
        EXPECT_EQ(mesh.geometry()->fillRule(), SkPathFillType::kWinding);
        expectBox(mesh.geometry()->boundingRect(), c.box);
        EXPECT_TRUE(mesh.submeshes.empty());
    }
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(OutlineShapeTest, MergesShapesInOneGeometryPlacedByTheirOwnTransform) {
    auto* left = rectangle(20, 20);
    left->setAttr("position", Var(num3<double>{-50, 0, 0}));
    auto* right = rectangle(20, 20);
    right->setAttr("position", Var(num3<double>{50, 0, 0}));
    NodeBase* outline = outlineOf({left, right}, 2);
    // An unconnected entry is passed over.
    outline->insertIndexForAttribute("inputShape", -1);
    PolyMesh mesh = meshOf(outline, "polyMesh");
    EXPECT_EQ(verbs(*mesh.geometry(), SkPath::kMove_Verb), 4);
    expectBox(mesh.geometry()->boundingRect(), {{-61, -11}, {122, 22}});

    // The outline follows a shape that moves.
    right->setAttr("position", Var(num3<double>{70, 0, 0}));
    expectBox(meshOf(outline, "polyMesh").geometry()->boundingRect(), {{-61, -11}, {142, 22}});

    // A layer in 3D outlines its shapes where they lie in their own space.
    outline->setAttr("is3d", Var(true));
    expectBox(meshOf(outline, "polyMesh").geometry()->boundingRect(), {{-11, -11}, {22, 22}});
}

TEST_F(OutlineShapeTest, MeshTreesAreOutlinedChildrenFirstUnderTheNodeTransform) {
    PolyMesh tree(rectanglePath({10, 10}), Color(0xff0000ffu));
    orrery::Path wide = rectanglePath({40, 10});
    PolyMesh child(wide, Color(0xff00ff00u));
    tree.addSubmesh(child);
    outlineShape::OutlineSettings settings;
    settings.stroke.width = 2;
    PolyMesh output;
    outlineShape::outlineMeshTree(tree, SkMatrix::Translate(100, 0), output, settings, true);
    ASSERT_EQ(output.submeshes.size(), 2u);
    expectBox(output.submeshes[0].geometry()->boundingRect(), {{79, -6}, {42, 12}});
    expectBox(output.submeshes[1].geometry()->boundingRect(), {{94, -6}, {12, 12}});
    EXPECT_EQ(output.submeshes[0].fill->color, Color(0xff00ff00u));
    EXPECT_EQ(output.submeshes[1].fill->color, Color(0xff0000ffu));

    // A mesh without points adds nothing.
    PolyMesh none;
    outlineShape::outlineMeshTree(PolyMesh(), SkMatrix::I(), none, settings, true);
    EXPECT_TRUE(none.submeshes.empty());
}

TEST_F(OutlineShapeTest, PreservedMaterialsPaintEachOutlineAsItsSource) {
    auto* stroked = rectangle(10, 10);
    NodeBase* strokeSource = add("testStroke");
    Stroke red;
    red.fill = VectorFill(Color(0xffff0000u));
    strokeSource->setAttr("out", Var(red));
    connect(strokeSource, "out", stroked, "stroke");
    auto* filled = rectangle(10, 10);
    filled->setAttr("fillColor", Var(Color(0xff0000ffu)));
    auto [bare, generator] = hosted("rectangleShape");
    generator->setAttr("dimensions", Var(num2<double>{10, 10}));

    NodeBase* outline = outlineOf({stroked, filled, bare}, 2);
    outline->setAttr("preserveMaterials", Var(true));
    const PolyMesh mesh = meshOf(outline, "polyMesh");
    EXPECT_TRUE(mesh.geometry()->empty());
    ASSERT_EQ(mesh.submeshes.size(), 3u);
    ASSERT_TRUE(mesh.submeshes[0].fill.has_value());
    EXPECT_EQ(mesh.submeshes[0].fill->color, Color(0xffff0000u));
    ASSERT_TRUE(mesh.submeshes[1].fill.has_value());
    EXPECT_EQ(mesh.submeshes[1].fill->color, Color(0xff0000ffu));
    EXPECT_FALSE(mesh.submeshes[2].fill.has_value());
    for (const PolyMesh& child : mesh.submeshes)
        EXPECT_FALSE(child.stroke.has_value());
}

TEST_F(OutlineShapeTest, TrimAndDashTakePercentagesOfThePath) {
    // The outline of each setting is that of a stroke with the fractions set straight.
    struct Case {
        const char* name;
        bool trim;
        double trimEnd;
        std::string dashPattern;
        double dashOffset;
        Stroke expected;
    };
    Stroke trimmed;
    trimmed.width = 4;
    trimmed.trimEnabled = true;
    trimmed.trim.end = 0.5;
    trimmed.trim.travel = 0.0;
    trimmed.miterLimit = 4;
    Stroke dashed;
    dashed.width = 4;
    dashed.trim.end = 1.0;
    dashed.trim.travel = 0.0;
    dashed.miterLimit = 4;
    dashed.dash = orrery::dashPathEffect("10, 5", 0.5);
    Stroke whole = dashed;
    whole.dash = nullptr;
    const Case cases[] = {
        {"trimmed to half", true, 50, "", 0, trimmed},
        {"dashed at phase 7.5", false, 100, "10, 5", 50, dashed},
        {"unreadable dash", false, 100, "dash", 50, whole},
    };
    NodeBase* outline = outlineOf({rectangle(100, 60)}, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        outline->setAttr("trim", Var(c.trim));
        outline->setAttr("trimEnd", Var(c.trimEnd));
        outline->setAttr("dashPattern", Var(c.dashPattern));
        outline->setAttr("dashOffset", Var(c.dashOffset));
        orrery::Path expected = orrery::offsetPath(rectanglePath({100, 60}), 0, false, false);
        c.expected.apply(expected);
        const orrery::Path actual = *meshOf(outline, "polyMesh").geometry();
        ASSERT_EQ(actual.pointCount(), expected.pointCount());
        for (int i = 0; i < actual.pointCount(); ++i) {
            EXPECT_NEAR(actual.pointAt(i).x, expected.pointAt(i).x, 1e-4);
            EXPECT_NEAR(actual.pointAt(i).y, expected.pointAt(i).y, 1e-4);
        }
    }
    // The dash phase is half the 15-unit period: the first dash starts 7.5 units before the path does.
    SkPathEffect::DashInfo info;
    ASSERT_EQ(orrery::dashPathEffect("10, 5", 0.5)->asADash(&info), SkPathEffect::kDash_DashType);
    EXPECT_FLOAT_EQ(info.fPhase, 7.5f);
}

TEST_F(OutlineShapeTest, NoWidthGivesAnEmptyStyledShape) {
    NodeBase* outline = outlineOf({rectangle(100, 60)}, 0);
    NodeBase* material = add("testMaterial");
    material->setAttr("out", Var(VectorFill(Color(0xffff0000u))));
    connect(material, "out", outline, "material");
    const PolyMesh mesh = meshOf(outline, "polyMesh");
    EXPECT_TRUE(mesh.geometry()->empty());
    EXPECT_EQ(mesh.geometry()->fillRule(), SkPathFillType::kWinding);
    EXPECT_TRUE(mesh.fill.has_value());
}

// A filled outline paints as the canvas strokes the same path.
TEST_F(OutlineShapeTest, FilledOutlinePaintsAsTheStrokedPath) {
    auto* comp = add<CompNode>("compNode");
    comp->setResolution({64, 64});
    comp->setBackgroundColor(Color(0x00000000u));
    auto* source = rectangle(30, 20);
    source->setAttr("rotation", Var(num3<double>{0, 0, 20}));
    NodeBase* outline = add("outline", comp);
    appendConnected(source, outline, "inputShape");
    outline->setAttr("width", Var(5.0));
    outline->setAttr("joinStyle", Var(1));
    NodeBase* material = add("testMaterial");
    material->setAttr("out", Var(VectorFill(Color(0xff3366ccu))));
    connect(material, "out", outline, "material");

    const sk_sp<SkSurface> drawn = orrery::test::renderComposition(comp, 64, 64);

    sk_sp<SkSurface> expected = SkSurface::MakeRasterN32Premul(64, 64);
    SkCanvas* canvas = expected->getCanvas();
    canvas->setMatrix(SkMatrix::Concat(SkMatrix::Translate(32, 32), SkMatrix::Scale(1, -1)));
    SkPaint paint;
    paint.setAntiAlias(true);
    paint.setColor(0xff3366cc);
    paint.setStyle(SkPaint::kStroke_Style);
    paint.setStrokeWidth(5);
    paint.setStrokeJoin(SkPaint::kRound_Join);
    // The path is turned before it is stroked, as the outline turns it: skia strokes a rectangle drawn
    // under a rotation differently.
    orrery::Path turned = rectanglePath({30, 20});
    turned.transform(SkMatrix::RotateDeg(20));
    canvas->drawPath(turned.path, paint);

    SkPixmap actualPixels;
    SkPixmap expectedPixels;
    ASSERT_TRUE(drawn->peekPixels(&actualPixels));
    ASSERT_TRUE(expected->peekPixels(&expectedPixels));
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Premultiplied, so that the colour of a nearly clear pixel does not count for more than its
            // coverage.
            const SkColor reference = expectedPixels.getColor(x, y);
            const SkPMColor a = SkPreMultiplyColor(actualPixels.getColor(x, y));
            const SkPMColor b = SkPreMultiplyColor(reference);
            const bool edgePixel = SkColorGetA(reference) != 0xff && SkColorGetA(reference) != 0;
            for (int shift : {24, 16, 8, 0}) {
                const int difference = std::abs(int(a >> shift & 0xff) - int(b >> shift & 0xff));
                EXPECT_LE(difference, edgePixel ? 3 : 2) << x << "," << y;
            }
        }
    EXPECT_EQ(SkColorGetA(orrery::test::colorAt(*drawn, 15, 0)), 0xffu);
}

} // namespace
