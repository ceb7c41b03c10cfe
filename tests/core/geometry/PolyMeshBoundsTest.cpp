#include "core/geometry/PolyMesh.h"
#include "core/nodes/data/ParticleShapeData.h"
#include "tests/core/geometry/GeometryTestUtils.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using orrery::test::square;
orrery::Path line(num2<double> a, num2<double> b) {
    orrery::Path path;
    path.moveTo(a);
    path.lineTo(b);
    return path;
}

struct Box {
    double left, top, right, bottom;
};

void expectRect(const orrery::Rect& r, Box b, double tolerance = 1e-4) {
    EXPECT_NEAR(r.position.x, b.left, tolerance);
    EXPECT_NEAR(r.position.y, b.top, tolerance);
    EXPECT_NEAR(r.position.x + r.size.x, b.right, tolerance);
    EXPECT_NEAR(r.position.y + r.size.y, b.bottom, tolerance);
}

Stroke strokeOfWidth(double width, int32_t style = 0) {
    Stroke stroke;
    stroke.width = width;
    stroke.style = style;
    return stroke;
}

ParticleData particleAt(num2<double> position, bool alive = true) {
    ParticleData particle;
    particle.alive = alive;
    particle.position = position;
    return particle;
}

PolyMesh particleMesh(std::vector<ParticleData> particles) {
    PolyMesh mesh;
    mesh.hasParticles = true;
    mesh.particles.emplace();
    mesh.particles->pool.worldScale = 100.0;
    mesh.particles->pool.particles = std::move(particles);
    return mesh;
}

TEST(PolyMeshBounds, StyledBoundsCoverWhatIsFilledAndStroked) {
    const struct {
        const char* name;
        bool filled;
        std::optional<Stroke> stroke;
        SkMatrix m;
        Box expected;
    } cases[] = {
        {"no style", false, std::nullopt, SkMatrix::I(), {0, 0, 0, 0}},
        {"fill", true, std::nullopt, SkMatrix::I(), {0, 0, 10, 10}},
        {"fill mapped", true, std::nullopt, SkMatrix::Scale(2, 3), {0, 0, 20, 30}},
        {"stroke", false, strokeOfWidth(4), SkMatrix::I(), {-2, -2, 12, 12}},
        {"fill and stroke", true, strokeOfWidth(4), SkMatrix::I(), {-2, -2, 12, 12}},
        {"stroke mapped", false, strokeOfWidth(4), SkMatrix::Scale(2, 2), {-4, -4, 24, 24}},
        {"device-space stroke",
         true,
         strokeOfWidth(4, 1),
         SkMatrix::I(),
         {-0.0002, -0.0002, 10.0002, 10.0002}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PolyMesh mesh{square(0, 0, 10)};
        if (c.filled) {
            mesh.fill.emplace();
        }
        mesh.stroke = c.stroke;
        expectRect(mesh.getStyledBounds(c.m), c.expected, 1e-6);
    }
}

TEST(PolyMeshBounds, FullBoundsIgnoreStyle) {
    PolyMesh mesh{square(0, 0, 10)};
    mesh.stroke = strokeOfWidth(4);
    expectRect(mesh.fullBoundingBox(), {0, 0, 10, 10});
    expectRect(mesh.fullBoundingBoxFast(), {0, 0, 10, 10});
    expectRect(mesh.fullBoundingBox(SkMatrix::Translate(5, 5)), {5, 5, 15, 15});
}

TEST(PolyMeshBounds, TightBoundsFollowCurvesAndFastBoundsTheirControlPoints) {
    orrery::Path arch;
    arch.moveTo({0, 0});
    arch.cubicTo({0, 40}, {10, 40}, {10, 0});
    const PolyMesh mesh{arch};
    expectRect(mesh.fullBoundingBox(), {0, 0, 10, 30});
    expectRect(mesh.fullBoundingBoxFast(), {0, 0, 10, 40});
}

TEST(PolyMeshBounds, APointAddsNothingAndALineAddsAFlatRectangle) {
    PolyMesh root;
    root.addSubmesh(PolyMesh{line({100, 100}, {100, 100})});
    root.addSubmesh(PolyMesh{line({0, 5}, {10, 5})});
    expectRect(root.fullBoundingBox(), {0, 5, 10, 5});
    root.addSubmesh(PolyMesh{line({20, 0}, {20, 30})});
    expectRect(root.fullBoundingBox(), {0, 0, 20, 30});
    EXPECT_EQ(PolyMesh{}.fullBoundingBox().size, (num2<double>{0, 0}));
}

TEST(PolyMeshBounds, ChildrenWithoutOwnStyleUseTheParentsWhenTheyInheritIt) {
    for (const bool inherits : {true, false}) {
        SCOPED_TRACE(inherits);
        PolyMesh parent{square(0, 0, 10)};
        parent.fill.emplace();
        parent.stroke = strokeOfWidth(2);
        PolyMesh child{square(100, 0, 10)};
        child.inheritsStyle = inherits;
        parent.addSubmesh(child);

        const orrery::Rect bounds = parent.getStyledBounds(SkMatrix::I());
        expectRect(bounds, inherits ? Box{-1, -1, 111, 11} : Box{-1, -1, 11, 11});
        EXPECT_EQ(parent.styledPathContains({105, 5}), inherits);
        EXPECT_EQ(parent.styledPathContains({100, 5}), inherits);
        EXPECT_EQ(parent.intersectsWithStyle(square(104, 4, 2)), inherits);

        // A style of its own counts whatever the flag says.
        parent.submeshes.front().fill.emplace();
        EXPECT_TRUE(parent.styledPathContains({105, 5}));
        expectRect(parent.getStyledBounds(SkMatrix::I()),
                   inherits ? Box{-1, -1, 111, 11} : Box{-1, -1, 110, 11});
    }
}

TEST(PolyMeshBounds, ACompositionFrameStandsForItsContent) {
    PolyMesh frame{square(0, 0, 100)};
    frame.isComposition = true;
    frame.setClippingMask(square(0, 0, 100));
    frame.addSubmesh(PolyMesh{square(-500, -500, 2000)});
    PolyMesh root;
    root.setTransform(SkMatrix::Translate(10, 0));
    root.addSubmesh(frame);

    expectRect(root.fullBoundingBox(), {10, 0, 110, 100});
    expectRect(root.fullBoundingBoxFast(), {10, 0, 110, 100});
    expectRect(root.fullBoundingBox(SkMatrix::Scale(2, 2)), {20, 0, 220, 200});
    expectRect(root.getStyledBounds(SkMatrix::Scale(2, 2)), {10, 0, 110, 100});

    // Beside other meshes the frame adds its own background, not its content.
    root.addSubmesh(PolyMesh{square(200, 0, 10)});
    expectRect(root.fullBoundingBox(), {10, 0, 220, 100});
}

TEST(PolyMeshBounds, ParticleBoundsGrowAroundTheLiveParticles) {
    EXPECT_EQ(PolyMesh{}.particlesBoundingBox().size, (num2<double>{0, 0}));
    expectRect(particleMesh({}).particlesBoundingBox(), {-1, -1, 1, 1});
    expectRect(particleMesh({particleAt({5, 5}, false)}).particlesBoundingBox(), {-1, -1, 1, 1});

    PolyMesh mesh = particleMesh({particleAt({1, 1}), particleAt({2, 3}), particleAt({50, 50}, false)});
    expectRect(mesh.particlesBoundingBox(), {99, 99, 201, 301});
    mesh.particles->pool.particles[1].scale = {1.0, 3.0};
    expectRect(mesh.particlesBoundingBox(), {97, 97, 203, 303});

    // Particle data replaces the geometry in the tight bounds and adds to the styled ones.
    mesh.setGeometry(square(0, 0, 10));
    expectRect(mesh.fullBoundingBox(), {97, 97, 203, 303});
    mesh.fill.emplace();
    expectRect(mesh.getStyledBounds(SkMatrix::I()), {0, 0, 203, 303});
}

TEST(PolyMeshBounds, FastParticleBoundsGrowEverythingByTheExtent) {
    PolyMesh root;
    root.addSubmesh(PolyMesh{square(0, 0, 10)});
    PolyMesh empty = particleMesh({});
    root.addSubmesh(empty);
    expectRect(root.fullBoundingBoxFast(), {-4, -4, 14, 14});

    PolyMesh live = particleMesh({particleAt({1, 1})});
    live.particles->particleRadius = 2.0;
    live.particles->pool.particles[0].scale = {3.0, 0.5};
    root.submeshes.back() = live;
    expectRect(root.fullBoundingBoxFast(), {-6, -6, 106, 106});
}

TEST(PolyMeshBounds, ParticlesOutsideTheSystemCountNowhereAndSizeGrowsOnlyTheTightBounds) {
    const auto particle = [](bool outside, double sizeFactor, num2<double> scale) {
        ParticleData p = particleAt({1, 1});
        p.outsideBounds = outside;
        p.sizeFactor = sizeFactor;
        p.scale = scale;
        return p;
    };
    const struct {
        const char* name;
        ParticleData particle;
        Box tight;
        Box fast;
    } cases[] = {
        {"outside the bounds path", particle(true, 1.0, {1, 1}), {-1, -1, 1, 1}, {-4, -4, 4, 4}},
        {"size times scale", particle(false, 2.5, {2, 1}), {95, 95, 105, 105}, {92, 92, 108, 108}},
        {"size below one", particle(false, 0.5, {1, 1}), {99, 99, 101, 101}, {96, 96, 104, 104}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PolyMesh mesh = particleMesh({c.particle});
        expectRect(mesh.particlesBoundingBox(), c.tight);
        expectRect(mesh.fullBoundingBoxFast(), c.fast);
    }
}

TEST(PolyMeshBounds, StrokedOutlinesAreHitOnTheirBandOnly) {
    PolyMesh ring{square(0, 0, 100)};
    ring.stroke = strokeOfWidth(4);
    EXPECT_FALSE(ring.intersectsWithStyle(square(40, 40, 20)));
    EXPECT_TRUE(ring.intersectsWithStyle(square(90, 40, 20)));
    EXPECT_TRUE(ring.intersectsWithStyle(square(101, 40, 5)));
    EXPECT_FALSE(ring.styledPathContains({50, 50}));
    EXPECT_TRUE(ring.styledPathContains({1, 50}));
    EXPECT_TRUE(ring.styledPathContains({-1.5, 50}));
    EXPECT_FALSE(ring.styledPathContains({-3, 50}));

    ring.fill.emplace();
    EXPECT_TRUE(ring.intersectsWithStyle(square(40, 40, 20)));
    EXPECT_TRUE(ring.styledPathContains({50, 50}));

    const PolyMesh empty;
    EXPECT_FALSE(empty.intersectsWithStyle(square(0, 0, 10)));
    EXPECT_FALSE(empty.styledPathContains({0, 0}));
}

} // namespace
