#include "core/geometry/PolyMesh.h"
#include "core/render/painting/IShaderRenderInfo.h"
#include "tests/core/render/painting/PaintingTestSupport.h"

#include <gtest/gtest.h>

namespace {

using orrery::test::rectPath;

void expectRect(const orrery::Rect& actual, double x, double y, double w, double h) {
    EXPECT_NEAR(actual.position.x, x, 1e-6);
    EXPECT_NEAR(actual.position.y, y, 1e-6);
    EXPECT_NEAR(actual.size.x, w, 1e-6);
    EXPECT_NEAR(actual.size.y, h, 1e-6);
}

// A 10 by 4 rectangle at the origin, moved by (100, 50) and scaled by 2.
PolyMesh placedMesh() {
    PolyMesh mesh(rectPath(0, 0, 10, 4), Color(0xffff0000u));
    mesh.setTransform(SkMatrix::Concat(SkMatrix::Translate(100, 50), SkMatrix::Scale(2, 2)));
    return mesh;
}

TEST(ShaderRenderInfo, FillInfoMapsLocalCoordinatesAndReportsTheLocalBox) {
    const PolyMesh mesh = placedMesh();
    const SkMatrix item = SkMatrix::I();
    const ShapeRendering::FillShaderRenderInfo fill(item, mesh);
    EXPECT_EQ(fill.transform().mapXY(1, 1), SkPoint::Make(102, 52));
    EXPECT_TRUE(fill.boundsTransform().isIdentity());
    expectRect(fill.bounds(), 0, 0, 10, 4);
    const SkMatrix shifted = SkMatrix::Translate(5, 0);
    EXPECT_EQ(ShapeRendering::FillShaderRenderInfo(shifted, mesh).transform().mapXY(1, 1),
              SkPoint::Make(107, 52));
}

// Styled bounds stroke the geometry where it is stored, scaled by 2, so a stroke reaches half as far
// into the local box.
TEST(ShaderRenderInfo, StrokeInfoTakesTheStrokeExtentOfTheOwnOrTheInheritedStroke) {
    PolyMesh mesh = placedMesh();
    const SkMatrix item = SkMatrix::I();
    expectRect(ShapeRendering::StrokeShaderRenderInfo(item, mesh, nullptr).bounds(), 0, 0, 10, 4);
    Stroke inherited;
    inherited.width = 2;
    expectRect(ShapeRendering::StrokeShaderRenderInfo(item, mesh, &inherited).bounds(), -0.5, -0.5, 11, 5);
    mesh.stroke.emplace();
    mesh.stroke->width = 4;
    expectRect(ShapeRendering::StrokeShaderRenderInfo(item, mesh, &inherited).bounds(), -1, -1, 12, 6);
}

TEST(ShaderRenderInfo, PathInfoIsThePathAsItIs) {
    const orrery::Path path = rectPath(3, 4, 5, 6);
    const SkMatrix item = SkMatrix::Scale(3, 3);
    const ShapeRendering::PathShaderRenderInfo info(item, path);
    EXPECT_EQ(info.transform(), item);
    expectRect(info.bounds(), 3, 4, 5, 6);
}

} // namespace
