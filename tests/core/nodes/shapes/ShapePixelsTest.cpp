#include "core/geometry/Stroke.h"
#include "core/nodes/CompNode.h"
#include "core/nodes/data/PointData.h"
#include "tests/core/nodes/shapes/ShapeTestSupport.h"
#include "tests/core/render/RenderTestSupport.h"

#include "include/core/SkPaint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using ShapePixelsTest = orrery::test::ShapeGraphTest;

// A 3x3 duplicator of a filled and stroked rounded rectangle, drawn as a render draws it, against the
// same paths drawn straight onto a canvas.
TEST_F(ShapePixelsTest, DuplicatedRoundedRectanglesPaintAsTheirPaths) {
    auto* comp = add<CompNode>("compNode");
    comp->setResolution({64, 64});
    comp->setBackgroundColor(Color(0x00000000u));

    auto [host, rectangle] = hosted("rectangleShape");
    rectangle->setAttr("dimensions", Var(num2<double>{12, 10}));
    rectangle->setAttr("cornerRadius", Var(3.0));
    NodeBase* material = add("testMaterial");
    material->setAttr("out", Var(VectorFill(Color(0xffcc3311u))));
    connect(material, "out", host, "material");
    NodeBase* stroke = add("testStroke");
    Stroke line;
    line.width = 2;
    line.fill = VectorFill(Color(0xff2266eeu));
    stroke->setAttr("out", Var(line));
    connect(stroke, "out", host, "stroke");

    NodeBase* duplicator = add("duplicator", comp);
    NodeDefinition* gridType = registry.definition("distribution")->createInherited("testGrid");
    registry.registerDefinitions(gridType);
    NodeBase* points = add("testGrid");
    PointData cells;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            cells.positions.push_back({20.0 * x, 20.0 * y});
    points->setAttr("out", Var(cells));
    connect(points, "id", duplicator, "generator");
    appendConnected(host, duplicator, "shapes");

    const sk_sp<SkSurface> drawn = orrery::test::renderComposition(comp, 64, 64);

    sk_sp<SkSurface> expected = SkSurface::MakeRasterN32Premul(64, 64);
    SkCanvas* canvas = expected->getCanvas();
    canvas->setMatrix(SkMatrix::Concat(SkMatrix::Translate(32, 32), SkMatrix::Scale(1, -1)));
    const orrery::Path outline = *rectangle->getAttr("out").as<PolyMesh>().geometry();
    SkPaint fill;
    fill.setAntiAlias(true);
    fill.setColor(0xffcc3311);
    SkPaint edge = fill;
    edge.setColor(0xff2266ee);
    edge.setStyle(SkPaint::kStroke_Style);
    edge.setStrokeWidth(2);
    for (const num2<double>& p : cells.positions) {
        canvas->save();
        canvas->translate(float(p.x), float(p.y));
        canvas->drawPath(outline.path, fill);
        canvas->drawPath(outline.path, edge);
        canvas->restore();
    }

    SkPixmap actualPixels;
    SkPixmap expectedPixels;
    ASSERT_TRUE(drawn->peekPixels(&actualPixels));
    ASSERT_TRUE(expected->peekPixels(&expectedPixels));
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const SkColor a = actualPixels.getColor(x, y);
            const SkColor b = expectedPixels.getColor(x, y);
            // Anti-aliased edges may differ a little more than flat areas.
            const bool edgePixel = SkColorGetA(b) != 0xff && SkColorGetA(b) != 0;
            for (int shift : {24, 16, 8, 0}) {
                const int difference = std::abs(int(a >> shift & 0xff) - int(b >> shift & 0xff));
                EXPECT_LE(difference, edgePixel ? 3 : 2) << x << "," << y;
            }
        }
    EXPECT_GT(SkColorGetA(orrery::test::colorAt(*drawn, 20, 20)), 0u);
}

} // namespace
