#pragma once

#include "core/geometry/TriangulatedPathData.h"
#include "core/nodes/data/AtlasData.h"
#include "core/nodes/data/ParticleCacheFrame.h"
#include "core/nodes/data/ParticleEmitterData.h"
#include "core/nodes/data/ParticlePoolData.h"
#include "core/util/GradientData.h"
#include "core/util/GraphCurveData.h"
#include "core/util/QyRandom.h"
#include "core/values/Num.h"
#include "include/core/SkPath.h"
#include "include/core/SkPoint.h"
#include "include/private/base/SkTDArray.h"

#include <cstdint>
#include <optional>
#include <vector>

// Everything one particle system carries from solve to solve. Settings are
// named after the particle node's attributes that the solver stores in them.
class ParticleShapeData {
public:
    ParticleShapeData();
    ParticleShapeData(const ParticleShapeData& other);
    ParticleShapeData(ParticleShapeData&& other) noexcept;
    ParticleShapeData& operator=(const ParticleShapeData& other);
    ParticleShapeData& operator=(ParticleShapeData&& other) noexcept;
    ~ParticleShapeData();

    // Only the solve time counts: equal times mean the solver has nothing new to
    // do.
    bool operator==(const ParticleShapeData& other) const { return time == other.time; }

    // The two built-in particle shapes, built while the library loads.
    static const std::vector<SkPoint> squarePoints;
    static const SkTDArray<uint16_t> squareIndices;
    static const std::vector<num2<double>> squareTxtPoints;
    static const std::vector<SkPoint> circlePoints;
    static const SkTDArray<uint16_t> circleIndices;
    static const std::vector<num2<double>> circleTxtPoints;

    std::vector<ParticleEmitterData> emitters;
    ParticlePoolData pool;
    AtlasData atlas;
    TriangulatedPathData particleShape;
    // The frame handed to the cache writer.
    ParticleCacheFrame cacheFrame;
    std::vector<int32_t> newParticles;
    std::vector<int32_t> deadParticles;
    int32_t emitterCount = 0;
    QyRandom random;
    int32_t seed = 0;
    int32_t lastSeed = -1;
    double time = 0.0;
    double compFps = 25.0;
    double lifespan = 1.0;
    double lifePerFrame = 1.0;
    double timeStep = 1.0;
    bool sameFrame = false;
    SkPath compBounds;
    bool needsReset = true;
    bool useCache = false;
    double timeOffset = 0.0;
    bool cached = false;
    double mass = 5.0;
    num2<double> gravity{0.0, -9.8};
    double turbulence = 100.0;
    double drag = 0.05;
    int32_t blendMode = 3;
    double startRotation = 0.0;
    std::optional<double> startSize;
    std::optional<double> startSpeed;
    std::optional<double> startOpacity;
    std::vector<double> turbulenceSamples;
    double scaleStrength = 1.0;
    double worldScale = 1.0;
    int32_t shapeStyle = 0;
    // How far the fast mesh bounds reach around the particles.
    double particleRadius = 4.0;
    int32_t gradientMode = 0;
    double opacity = 1.0;
    std::optional<GradientData> colorOverLifespan;
    std::optional<GraphCurveData> rotationScalar;
    double rotationOverLifespan = 360.0;
    std::optional<GraphCurveData> scaleOverLifespan;
    int32_t colorMode = 0;
    uint32_t particleColor = 0xFF00FFFFu;
    std::vector<SkPoint> shapePoints;
    SkTDArray<uint16_t> shapeIndices;
    int32_t imageBlendMode = 3;
    std::vector<num2<double>> shapeTxtPoints;
    int32_t imageIndexOffset = 0;
    int32_t sequenceMode = 0;
    // Computed from the particle shape.
    double shapeScale = 1.0;
};
