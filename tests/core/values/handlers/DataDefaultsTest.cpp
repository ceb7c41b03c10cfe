#include "tests/support/LogCapture.h"
#include "core/values/VarRegistry.h"
#include "core/values/handlers/DynamicsHandlers.h"
#include "core/values/handlers/MeshHandlers.h"
#include "core/values/handlers/NodeDataHandlers.h"
#include "core/values/handlers/ParticleHandlers.h"
#include "core/values/handlers/PathHandlers.h"
#include "core/values/handlers/StyleHandlers.h"
#include "core/values/handlers/TransformHandlers.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each registered type's default, as its handler makes it, checked field by
// field where it is not all zero.
struct Case {
    const char* typeName;
    std::function<void(const Var&)> check;
};

const Case kCases[] = {
    {"3dTransform",
     [](const Var& v) {
         const auto t = v.as<orrery::ThreeDTransform>();
         EXPECT_EQ(t.positionX, 0.0);
         EXPECT_EQ(t.rotationY, 0.0);
         EXPECT_EQ(t.targetZ, 0.0);
         EXPECT_EQ(t.perspectiveDistance, 1000.0f);
     }},
    {"textShapeData",
     [](const Var& v) {
         const auto t = v.as<TextShapeData>();
         EXPECT_EQ(t.fontScale, 1.0);
         EXPECT_TRUE(t.mesh.visible());
         EXPECT_TRUE(t.mesh.submeshes.empty());
     }},
    {"layoutDrawData",
     [](const Var& v) {
         const auto l = v.as<orrery::LayoutDrawData>();
         EXPECT_EQ(l.layoutSize.x, 0);
         EXPECT_EQ(l.layoutSize.y, 0);
         EXPECT_EQ(l.mesh.opacity(), 1.0);
     }},
    {"polyMesh",
     [](const Var& v) {
         const auto m = v.as<PolyMesh>();
         EXPECT_FALSE(m.fill);
         EXPECT_FALSE(m.stroke);
         EXPECT_TRUE(m.transform().isIdentity());
         EXPECT_TRUE(m.totalTransform().isIdentity());
         EXPECT_EQ(m.trackMatteMode, 4);
         EXPECT_EQ(m.blendMode, 3);
         EXPECT_TRUE(m.visible());
         EXPECT_TRUE(m.inheritsStyle);
         EXPECT_TRUE(m.drawOnTopOfParent);
         EXPECT_FALSE(m.particles);
     }},
    {"particleShapeData",
     [](const Var& v) {
         const auto p = v.as<ParticleShapeData>();
         EXPECT_TRUE(p.gravity == (num2<double>{0.0, -9.8}));
         EXPECT_EQ(p.mass, 5.0);
         EXPECT_EQ(p.drag, 0.05);
         EXPECT_EQ(p.particleRadius, 4.0);
         EXPECT_EQ(p.rotationOverLifespan, 360.0);
         EXPECT_EQ(p.particleColor, 0xFF00FFFFu);
         EXPECT_EQ(p.blendMode, 3);
         EXPECT_EQ(p.imageBlendMode, 3);
         EXPECT_EQ(p.worldScale, 1.0);
         EXPECT_EQ(p.compFps, 25.0);
         EXPECT_EQ(p.turbulence, 100.0);
         EXPECT_TRUE(p.needsReset);
         EXPECT_EQ(p.lastSeed, -1);
         EXPECT_EQ(p.pool.worldScale, 100.0);
         EXPECT_EQ(p.pool.timeStep, 1.0);
         EXPECT_EQ(p.pool.lastSolveFrame, -1);
         EXPECT_EQ(p.pool.step, -1);
         EXPECT_FALSE(p.colorOverLifespan);
         EXPECT_FALSE(p.startSize);
     }},
    {"particleData",
     [](const Var& v) {
         const auto p = v.as<ParticleData>();
         EXPECT_FALSE(p.alive);
         EXPECT_FALSE(p.outsideBounds);
         EXPECT_EQ(p.sizeFactor, 1.0);
         EXPECT_EQ(p.lifespan, 1.0f);
         EXPECT_EQ(p.life, 1.0f);
         EXPECT_EQ(p.mass, 1.0);
         EXPECT_TRUE(p.scale == (num2<double>{1.0, 1.0}));
         EXPECT_EQ(p.color, 0xFFFFFFFFu);
         EXPECT_EQ(p.startSize, -1.0);
         EXPECT_EQ(p.imageIndex, -1);
         EXPECT_EQ(p.activationStep, -1);
     }},
    {"emitterData",
     [](const Var& v) {
         const auto e = v.as<ParticleEmitterData>();
         EXPECT_EQ(e.speedScale, 1.0f);
         EXPECT_EQ(e.lifespan, 1.0f);
         EXPECT_EQ(e.scale, 1.0);
         EXPECT_FALSE(e.fromScript);
     }},
    {"triangulatedPathData",
     [](const Var& v) {
         const auto t = v.as<TriangulatedPathData>();
         EXPECT_TRUE(t.matrix.isIdentity());
         EXPECT_EQ(t.scaleX, 1.0);
         EXPECT_EQ(t.scaleY, 1.0);
         EXPECT_TRUE(t.triangles.empty());
     }},
    {"filterData",
     [](const Var& v) {
         const auto f = v.as<Filter>();
         EXPECT_TRUE(f.matrix.isIdentity());
         EXPECT_FALSE(f.localMatrix);
         EXPECT_FALSE(f.imageFilter);
         EXPECT_FALSE(f.colorFilter);
         EXPECT_FALSE(f.maskFilter);
         EXPECT_FALSE(f.shader);
     }},
    {"atlasData",
     [](const Var& v) {
         const auto a = v.as<AtlasData>();
         EXPECT_FALSE(a.shader.shader);
         EXPECT_TRUE(a.shader.matrix.isIdentity());
         EXPECT_TRUE(a.sequenceSettings.empty());
     }},
    {"shaderData",
     [](const Var& v) {
         const auto s = v.as<Shader>();
         EXPECT_EQ(s.alpha, 1.0);
         EXPECT_FALSE(s.fitToFrame);
         EXPECT_EQ(s.reserved, 1);
         EXPECT_EQ(s.blendMode, 3);
         EXPECT_TRUE(s.matrix.isIdentity());
         EXPECT_FALSE(s.localMatrix);
         EXPECT_FALSE(s.refresh);
     }},
    {"fill",
     [](const Var& v) {
         const auto f = v.as<VectorFill>();
         EXPECT_EQ(f.color, Color{0xff000000u});
         EXPECT_EQ(f.alpha, 1.0);
         EXPECT_TRUE(f.shaders.empty());
     }},
    {"stroke",
     [](const Var& v) {
         const auto s = v.as<Stroke>();
         EXPECT_EQ(s.fill.color, Color{0xff646464u});
         EXPECT_EQ(s.fill.alpha, 1.0);
         EXPECT_EQ(s.width, 1.0);
         EXPECT_EQ(s.miterLimit, 10.0);
         EXPECT_EQ(s.trim.start, 0.0);
         EXPECT_EQ(s.trim.end, 1.0);
         EXPECT_EQ(s.trim.travel, 1.0);
         EXPECT_FALSE(s.trimEnabled);
         EXPECT_FALSE(s.dash);
     }},
    {"remapData",
     [](const Var& v) {
         const auto r = v.as<RemapData>();
         EXPECT_EQ(r.getValue(), 0.0);
         EXPECT_EQ(r.getColor(), Color{0xff000000u});
     }},
    {"kilnConstraint",
     [](const Var& v) {
         const auto k = v.as<orrery::KilnConstraint>();
         EXPECT_TRUE(k.anchor == (num2<double>{0.5, 0.5}));
         EXPECT_EQ(k.frequency, 10.0);
         EXPECT_EQ(k.upperAngle, 360.0);
         EXPECT_EQ(k.maxMotorTorque, 20.0);
         EXPECT_EQ(k.maxLength, 100.0);
         EXPECT_EQ(k.length, 100.0);
         EXPECT_EQ(k.stiffness, 3.0);
         EXPECT_EQ(k.damping, 0.5);
     }},
    {"transform", [](const Var& v) { EXPECT_TRUE(v.as<SkMatrix>() == SkMatrix::I()); }},
    {"transform44", [](const Var& v) { EXPECT_TRUE(v.as<SkM44>() == SkM44()); }},
};

TEST(DataDefaults, HandlersMakeTheDefaultOfTheirType) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.typeName);
        const VarHandler* handler = gVarRegistry().getHandler(c.typeName);
        ASSERT_NE(handler, nullptr);
        c.check(handler->makeDefault());
        handler->withDefault([&c](Var& v) { c.check(v); });
    }
}

class DataDefaultsOnMismatch : public orrery::test::LogCaptureTest {};

TEST_F(DataDefaultsOnMismatch, ReadingAnotherTypeGivesTheDefaultAndOneLine) {
    const Var holdsInt{7};
    const auto t = holdsInt.as<orrery::ThreeDTransform>();
    EXPECT_EQ(t.perspectiveDistance, 1000.0f);
    EXPECT_EQ(t.positionX, 0.0);
    EXPECT_TRUE(log.contains(spdlog::level::critical, "Var error: Contains int, but "
                                                      "orrery::ThreeDTransform requested (as value)."));

    log.clear();
    (void)holdsInt.as<orrery::InitSim>();
    EXPECT_EQ(log.texts(), std::vector<std::string>{"Var error: Contains int, but "
                                                    "orrery::InitSim requested (as value)."});
}

TEST_F(DataDefaultsOnMismatch, ResetRestoresTheDefaultInPlace) {
    ParticleData moved;
    moved.alive = true;
    moved.mass = 3.0;
    Var v{moved};
    const Var sharer = v;
    handlerForType<ParticleData>()->reset(v);
    EXPECT_FALSE(sharer.as<ParticleData>().alive);
    EXPECT_EQ(sharer.as<ParticleData>().mass, 1.0);
    EXPECT_TRUE(log.texts().empty());
}

} // namespace
