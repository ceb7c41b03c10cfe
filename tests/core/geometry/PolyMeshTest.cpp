#include "core/geometry/PolyMesh.h"
#include "core/nodes/data/ParticleShapeData.h"
#include "tests/core/geometry/GeometryTestUtils.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using orrery::test::square;
PolyMesh meshWithLists() {
    PolyMesh mesh;
    mesh.fill = VectorFill{Color{0xff112233u}};
    mesh.filters.resize(2);
    mesh.submeshes.resize(3);
    PolyMesh matte;
    matte.submeshes.resize(1);
    mesh.setTrackMatte(matte);
    mesh.setOpacity(0.5);
    return mesh;
}

void expectBox(const orrery::Path& path, double left, double top, double right, double bottom) {
    const orrery::Rect r = path.controlPointRect();
    EXPECT_NEAR(r.position.x, left, 1e-4);
    EXPECT_NEAR(r.position.y, top, 1e-4);
    EXPECT_NEAR(r.position.x + r.size.x, right, 1e-4);
    EXPECT_NEAR(r.position.y + r.size.y, bottom, 1e-4);
}

// The track matte builder adds one submesh per matte layer; a matte only counts with one.
PolyMesh matteOf(const orrery::Path& path) {
    PolyMesh matte;
    matte.addSubmesh(PolyMesh{path});
    return matte;
}

TEST(PolyMesh, MoveTakesTheListsAndLeavesTheSourceEmpty) {
    PolyMesh source = meshWithLists();
    PolyMesh target;
    target = std::move(source);
    EXPECT_EQ(target.filters.size(), 2u);
    EXPECT_EQ(target.submeshes.size(), 3u);
    EXPECT_TRUE(target.hasTrackMatte());
    EXPECT_EQ(target.opacity(), 0.5);
    ASSERT_TRUE(target.fill);
    EXPECT_EQ(target.fill->color, Color{0xff112233u});
    EXPECT_TRUE(source.filters.empty());
    EXPECT_TRUE(source.submeshes.empty());
    EXPECT_FALSE(source.hasTrackMatte());
}

TEST(PolyMesh, MoveIntoItselfKeepsTheLists) {
    PolyMesh mesh = meshWithLists();
    PolyMesh& alias = mesh;
    mesh = std::move(alias);
    EXPECT_EQ(mesh.filters.size(), 2u);
    EXPECT_EQ(mesh.submeshes.size(), 3u);
    EXPECT_TRUE(mesh.hasTrackMatte());
}

TEST(PolyMesh, CopiesAreIndependent) {
    PolyMesh source = meshWithLists();
    source.submeshes[0].setGeometry(square(0, 0, 10));
    const PolyMesh copy = source;
    source.submeshes[0].geometry()->clear();
    source.submeshes.pop_back();
    source.fill->color = Color{};
    EXPECT_EQ(copy.submeshes.size(), 3u);
    EXPECT_FALSE(copy.submeshes[0].geometry()->empty());
    EXPECT_EQ(copy.fill->color, Color{0xff112233u});
}

TEST(PolyMesh, ColourConstructorsGiveOpaqueFlatPaints) {
    const PolyMesh filled(square(0, 0, 10), Color{0xffff0000u});
    ASSERT_TRUE(filled.fill);
    EXPECT_EQ(filled.fill->color, Color{0xffff0000u});
    EXPECT_EQ(filled.fill->alpha, 1.0);
    EXPECT_FALSE(filled.stroke);

    const PolyMesh both(square(0, 0, 10), Color{0xffff0000u}, Color{0xff00ff00u});
    ASSERT_TRUE(both.fill);
    ASSERT_TRUE(both.stroke);
    EXPECT_EQ(both.stroke->fill.color, Color{0xff00ff00u});
    EXPECT_EQ(both.stroke->fill.alpha, 1.0);
    EXPECT_TRUE(both.stroke->fill.shaders.empty());
    EXPECT_EQ(both.stroke->width, 1.0);
    EXPECT_EQ(both.stroke->miterLimit, 10.0);
    EXPECT_FALSE(both.stroke->trimEnabled);
    EXPECT_FALSE(both.stroke->dash);
    expectBox(*both.geometry(), 0, 0, 10, 10);
}

TEST(PolyMesh, BlendModesThatEraseAreStoredAsSourceOver) {
    const struct {
        SkBlendMode given;
        SkBlendMode stored;
    } cases[] = {
        {SkBlendMode::kClear, SkBlendMode::kSrcOver},    {SkBlendMode::kSrcOut, SkBlendMode::kSrcOver},
        {SkBlendMode::kDstOut, SkBlendMode::kSrcOver},   {SkBlendMode::kXor, SkBlendMode::kSrcOver},
        {SkBlendMode::kModulate, SkBlendMode::kSrcOver}, {SkBlendMode::kMultiply, SkBlendMode::kMultiply},
        {SkBlendMode::kSrc, SkBlendMode::kSrc},          {SkBlendMode::kScreen, SkBlendMode::kScreen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.given));
        PolyMesh mesh;
        mesh.setBlendMode(c.given);
        EXPECT_EQ(mesh.blendMode, static_cast<int32_t>(c.stored));
    }
    PolyMesh mesh;
    mesh.setBlendMode(static_cast<SkBlendMode>(31));
    EXPECT_EQ(mesh.blendMode, 31);
}

TEST(PolyMesh, SettingATransformMapsTheStoredOutlineByTheChangeOnly) {
    PolyMesh mesh{square(0, 0, 10)};
    mesh.setTransform(SkMatrix::Translate(5, 0));
    expectBox(*mesh.geometry(), 5, 0, 15, 10);
    mesh.setTransform(SkMatrix::Translate(5, 0));
    expectBox(*mesh.geometry(), 5, 0, 15, 10);
    mesh.setTransform(SkMatrix::Scale(2, 2));
    expectBox(*mesh.geometry(), 0, 0, 20, 20);
    EXPECT_EQ(mesh.transform(), SkMatrix::Scale(2, 2));
    EXPECT_EQ(mesh.totalTransform(), SkMatrix::Scale(2, 2));
}

TEST(PolyMesh, SubmeshesFollowTheirParentsTransform) {
    PolyMesh child{square(0, 0, 10)};
    child.setTransform(SkMatrix::Translate(5, 0));
    PolyMesh parent;
    parent.setTransform(SkMatrix::Translate(0, 20));
    parent.addSubmesh(child);
    const PolyMesh& added = parent.submeshes.back();
    expectBox(*added.geometry(), 5, 20, 15, 30);
    EXPECT_EQ(added.totalTransform(), SkMatrix::Translate(5, 20));
    EXPECT_EQ(added.transform(), SkMatrix::Translate(5, 0));

    parent.setTransform(SkMatrix::Translate(0, 40));
    expectBox(*parent.submeshes.back().geometry(), 5, 40, 15, 50);

    // The grandchild keeps the invariant too: its total is the chain of the transforms above it.
    PolyMesh grandchild{square(0, 0, 1)};
    parent.submeshes.back().addSubmesh(std::move(grandchild));
    parent.setTransform(SkMatrix::Scale(2, 2));
    const PolyMesh& deepest = parent.submeshes.back().submeshes.back();
    EXPECT_EQ(deepest.totalTransform(), SkMatrix::Scale(2, 2) * SkMatrix::Translate(5, 0));
    expectBox(*deepest.geometry(), 10, 0, 12, 2);
}

TEST(PolyMesh, TheTrackMatteFollowsTheMeshAndSettingTheSameTransformAgainLeavesItInPlace) {
    PolyMesh matte = matteOf(square(0, 0, 10));
    matte.setTransform(SkMatrix::Scale(2, 2));
    PolyMesh mesh{square(0, 0, 10)};
    mesh.setTrackMatte(matte);

    const SkMatrix m = SkMatrix::Translate(5, 0);
    mesh.setTransform(m);
    mesh.setTransform(m);
    const PolyMesh stored = mesh.trackMatte();
    EXPECT_EQ(stored.transform(), SkMatrix::Scale(2, 2) * m);
    expectBox(*stored.submeshes.front().geometry(), 10, 0, 30, 20);

    mesh.setTransform(SkMatrix::I());
    EXPECT_EQ(mesh.trackMatte().transform(), SkMatrix::Scale(2, 2));
    expectBox(*mesh.trackMatte().submeshes.front().geometry(), 0, 0, 20, 20);
}

TEST(PolyMesh, AMatteWithoutSubmeshesDoesNotCount) {
    PolyMesh mesh;
    EXPECT_FALSE(mesh.hasTrackMatte());
    EXPECT_TRUE(mesh.trackMatte().geometry()->empty());

    mesh.setTrackMatte(PolyMesh{square(0, 0, 10)});
    EXPECT_FALSE(mesh.hasTrackMatte());
    expectBox(*mesh.trackMatte().geometry(), 0, 0, 10, 10);
    // Not a counted matte, so the mesh's transforms leave it alone.
    mesh.setTransform(SkMatrix::Translate(5, 0));
    expectBox(*mesh.trackMatte().geometry(), 0, 0, 10, 10);

    mesh.setTrackMatte(matteOf(square(0, 0, 4)));
    EXPECT_TRUE(mesh.hasTrackMatte());
    // A matte given from the stored one replaces it with itself.
    mesh.setTrackMatte(mesh.trackMatte());
    EXPECT_TRUE(mesh.hasTrackMatte());
}

TEST(PolyMesh, TheClippingMaskIsStoredInOwnSpaceAndReadMapped) {
    PolyMesh mesh;
    mesh.setTransform(SkMatrix::Scale(2, 2));
    EXPECT_FALSE(mesh.hasClippingMask());
    EXPECT_TRUE(mesh.clippingMask().empty());

    mesh.setClippingMask(square(1, 1, 10));
    EXPECT_TRUE(mesh.hasClippingMask());
    expectBox(mesh.clippingMask(), 2, 2, 22, 22);
    expectBox(mesh.clippingMask(), 2, 2, 22, 22);
    mesh.setTransform(SkMatrix::I());
    expectBox(mesh.clippingMask(), 1, 1, 11, 11);
}

TEST(PolyMesh, TheFlattenedPathHasEverySubtreeBeforeItsMesh) {
    PolyMesh c{square(30, 0, 1)};
    PolyMesh b{square(20, 0, 1)};
    b.addSubmesh(c);
    PolyMesh parent{square(0, 0, 1)};
    parent.addSubmesh(b);
    parent.addSubmesh(PolyMesh{square(40, 0, 1)});

    const orrery::Path flat = parent.getFlattenedPath();
    std::vector<double> lefts;
    orrery::visitContours(
        flat, [&](orrery::Path&& contour) { lefts.push_back(contour.controlPointRect().position.x); });
    EXPECT_EQ(lefts, (std::vector<double>{30, 20, 40, 0}));
}

TEST(PolyMesh, PointsAreMappedWithoutChangingTheMesh) {
    orrery::Path curve;
    curve.moveTo({0, 0});
    curve.cubicTo({1, 2}, {3, 2}, {4, 0});
    PolyMesh mesh{curve};

    const std::vector<num2<double>> own = mesh.getPoints(SkMatrix::I(), false);
    const std::vector<num2<double>> expected = {{0, 0}, {1, 2}, {3, 2}, {4, 0}};
    EXPECT_EQ(own, expected);

    const std::vector<num2<double>> first = mesh.getPoints(SkMatrix::Scale(2, 2), false);
    const std::vector<num2<double>> second = mesh.getPoints(SkMatrix::Scale(2, 2), false);
    const std::vector<num2<double>> doubled = {{0, 0}, {2, 4}, {6, 4}, {8, 0}};
    EXPECT_EQ(first, doubled);
    EXPECT_EQ(second, doubled);
    expectBox(*mesh.geometry(), 0, 0, 4, 2);
}

TEST(PolyMesh, PointsAsPolygonsCloseEachRingAndVisitSubmeshesFirst) {
    PolyMesh parent{square(0, 0, 10)};
    parent.addSubmesh(PolyMesh{square(20, 0, 1)});
    parent.addSubmesh(PolyMesh{});

    const std::vector<num2<double>> points = parent.getPoints(SkMatrix::Translate(1, 0), true);
    const std::vector<num2<double>> expected = {{21, 0}, {22, 0}, {22, 1},  {21, 1}, {21, 0},
                                                {1, 0},  {11, 0}, {11, 10}, {1, 10}, {1, 0}};
    EXPECT_EQ(points, expected);
}

TEST(PolyMesh, ClearResetsTheContentButKeepsFeatherAndParticles) {
    PolyMesh mesh = meshWithLists();
    mesh.setGeometry(square(0, 0, 10));
    mesh.setClippingMask(square(0, 0, 5));
    mesh.setTransform(SkMatrix::Translate(1, 2));
    mesh.stroke.emplace();
    mesh.setClippingMode(orrery::ClipAliased);
    mesh.setTrackMatteMode(orrery::MatteLuma);
    mesh.setBlendMode(SkBlendMode::kMultiply);
    mesh.isComposition = true;
    mesh.inheritsStyle = false;
    mesh.linearGamma = true;
    mesh.setVisible(false);
    mesh.setFeather(3.0);
    mesh.setFeatherClippingMask(true);
    mesh.isGroup = true;
    mesh.isGuide = true;
    mesh.drawOnTopOfParent = false;
    mesh.hasParticles = true;
    mesh.particles.emplace();

    mesh.clear();
    EXPECT_FALSE(mesh.fill);
    EXPECT_FALSE(mesh.stroke);
    EXPECT_TRUE(mesh.filters.empty());
    EXPECT_TRUE(mesh.submeshes.empty());
    EXPECT_FALSE(mesh.hasTrackMatte());
    EXPECT_TRUE(mesh.transform().isIdentity());
    EXPECT_TRUE(mesh.totalTransform().isIdentity());
    EXPECT_TRUE(mesh.geometry()->empty());
    EXPECT_FALSE(mesh.hasClippingMask());
    EXPECT_EQ(mesh.clippingMode, 0);
    EXPECT_EQ(mesh.blendMode, 3);
    EXPECT_EQ(mesh.trackMatteMode, 4);
    EXPECT_FALSE(mesh.isComposition);
    EXPECT_TRUE(mesh.inheritsStyle);
    EXPECT_FALSE(mesh.linearGamma);
    EXPECT_TRUE(mesh.visible());
    EXPECT_EQ(mesh.opacity(), 1.0);

    EXPECT_EQ(mesh.getFeather(), 3.0);
    EXPECT_TRUE(mesh.featherClippingMask());
    EXPECT_TRUE(mesh.isGroup);
    EXPECT_TRUE(mesh.isGuide);
    EXPECT_FALSE(mesh.drawOnTopOfParent);
    EXPECT_TRUE(mesh.hasParticles);
    EXPECT_TRUE(mesh.particles);
}

TEST(PolyMesh, SettingATransformMovesOnlyLiveParticles) {
    PolyMesh mesh;
    mesh.hasParticles = true;
    mesh.particles.emplace();
    mesh.particles->pool.worldScale = 100.0;
    ParticleData live;
    live.alive = true;
    live.position = {1.0, 2.0};
    ParticleData dead = live;
    dead.alive = false;
    mesh.particles->pool.particles = {live, dead};

    mesh.setTransform(SkMatrix::Translate(50, 0));
    EXPECT_EQ(mesh.particles->pool.particles[0].position, (num2<double>{1.5, 2.0}));
    EXPECT_EQ(mesh.particles->pool.particles[1].position, (num2<double>{1.0, 2.0}));
    mesh.setTransform(SkMatrix::Translate(50, 0));
    EXPECT_EQ(mesh.particles->pool.particles[0].position, (num2<double>{1.5, 2.0}));

    // Without the flag the data is carried but not moved.
    mesh.hasParticles = false;
    mesh.setTransform(SkMatrix::I());
    EXPECT_EQ(mesh.particles->pool.particles[0].position, (num2<double>{1.5, 2.0}));
}

TEST(PolyMesh, ASingularTransformCollapsesTheOutlineForGood) {
    PolyMesh mesh{square(0, 0, 10)};
    mesh.setTransform(SkMatrix::Scale(0, 0));
    expectBox(*mesh.geometry(), 0, 0, 0, 0);
    mesh.setTransform(SkMatrix::I());
    expectBox(*mesh.geometry(), 0, 0, 0, 0);
}

} // namespace
