#include "core/render/painting/ParticlePainting.h"
#include "core/geometry/PolyMesh.h"
#include "core/nodes/data/ParticleShapeData.h"
#include "tests/core/render/painting/PaintingTestSupport.h"

#include <gtest/gtest.h>

namespace {

using orrery::test::expectPremul;
using orrery::test::makeImage;
using orrery::test::paintInfoFor;

TEST(ParticlePainting, BatchesHoldWhatSixteenBitIndicesReach) {
    struct Case {
        const char* name;
        int indices;
        int vertices;
        int perBatch;
    };
    const Case cases[] = {
        {"two triangles", 6, 4, 10922},
        {"ten indices", 10, 4, 6553},
        {"the vertices run out first", 6, 100, 655},
        {"one particle's indices already pass the limit", 65536, 4, 0},
        {"no indices", 0, 4, 0},
        {"no vertices", 6, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(orrery::particlesPerBatch(c.indices, c.vertices), c.perBatch);
    }
}

ParticleData particle(num2<double> at, uint32_t color, bool alive = true) {
    ParticleData p;
    p.alive = alive;
    p.position = at;
    p.color = color;
    p.radius = 4;
    return p;
}

// Square particles of side 4 with no atlas, drawn in their vertex colours (the vertex colours are the
// destination of the vertex blend).
PolyMesh particleMesh() {
    PolyMesh mesh;
    mesh.hasParticles = true;
    ParticleShapeData& data = mesh.particles.emplace();
    data.shapePoints = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    for (uint16_t index : {0, 1, 2, 0, 2, 3})
        data.shapeIndices.push_back(index);
    data.shapeTxtPoints = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    data.pool.worldScale = 1.0;
    data.imageBlendMode = static_cast<int32_t>(SkBlendMode::kDst);
    return mesh;
}

void addParticle(ParticleShapeData& data, const ParticleData& p, bool counted = true) {
    data.pool.sortedIds.push_back({static_cast<int>(data.pool.particles.size()), 0});
    data.pool.particles.push_back(p);
    if (counted)
        data.pool.liveCount += 1;
}

TEST(ParticlePainting, EveryLiveParticleIsDrawnAcrossBatchesAndDeadOnesAreSkipped) {
    PolyMesh mesh = particleMesh();
    ParticleShapeData& data = *mesh.particles;
    // One full batch stacked in a corner, so the red one starts the second batch.
    for (int i = 0; i < 10922; ++i)
        addParticle(data, particle({6, 6}, 0xff00ff00u));
    addParticle(data, particle({20, 20}, 0xff0000ffu, false), false);
    addParticle(data, particle({30, 30}, 0xffff0000u));
    addParticle(data, particle({40, 10}, 0xffffffffu), false);

    sk_sp<SkSurface> surface = makeImage();
    orrery::paintParticles(paintInfoFor(surface->getCanvas()), mesh);
    expectPremul(*surface, 6, 6, 0xff00ff00);
    expectPremul(*surface, 30, 30, 0xffff0000);
    expectPremul(*surface, 20, 20, 0x00000000);
    expectPremul(*surface, 40, 10, 0x00000000);
}

TEST(ParticlePainting, MissingPartsDrawNothing) {
    struct Case {
        const char* name;
        void (*spoil)(ParticleShapeData&);
    };
    const Case cases[] = {
        {"no indices", [](ParticleShapeData& d) { d.shapeIndices.reset(); }},
        {"no texture coordinates", [](ParticleShapeData& d) { d.shapeTxtPoints.clear(); }},
        {"no frame rate", [](ParticleShapeData& d) { d.compFps = 0; }},
        {"nothing alive", [](ParticleShapeData& d) { d.pool.liveCount = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PolyMesh mesh = particleMesh();
        addParticle(*mesh.particles, particle({20, 20}, 0xffff0000u));
        c.spoil(*mesh.particles);
        sk_sp<SkSurface> surface = makeImage();
        orrery::paintParticles(paintInfoFor(surface->getCanvas()), mesh);
        expectPremul(*surface, 20, 20, 0x00000000);
    }
}

} // namespace
