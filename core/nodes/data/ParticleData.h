#pragma once

#include "core/values/Num.h"

#include <cstdint>

// One particle, copied byte for byte.
struct ParticleData {
    // Pools compare their particles by this alone.
    int32_t poolId = 0;
    int32_t uniqueId = 0;
    // Remaining life as a fraction of the lifespan, 1 at birth.
    float life = 1.0f;
    float age = 0.0f;
    float lifespan = 1.0f;
    bool alive = false;
    // Set by the solver while the particle lies outside the system's bounds path;
    // such particles count in no mesh bounds.
    bool outsideBounds = false;
    // In world units; scripts see it multiplied by the pool's world scale.
    num2<double> position{};
    num2<double> velocity{};
    // Scripts see the sum of both velocity parts.
    num2<double> scriptVelocity{};
    num2<double> force{};
    double mass = 1.0;
    double startSize = -1.0;
    double startRotation = -1.0;
    uint32_t color = 0xFFFFFFFFu;
    int32_t emitterIndex = 0;
    float rotation = 0.0f;
    num2<double> scale{1.0, 1.0};
    num2<double> startPosition{};
    // Size multiplier; mesh bounds grow by it around the particle.
    double sizeFactor = 1.0;
    // Drawn size of the particle's shape.
    double radius = 1.0;
    // The atlas row the particle shows (0 the system's own image) and its starting cell.
    int32_t imageSource = 0;
    int32_t imageIndex = -1;
    // 1 when the particle plays through its row's cells.
    int32_t sequenceMode = 0;
    num2<double> uv{};
    // Scripts see the particle only while this is not greater than the pool's
    // step.
    int32_t activationStep = -1;
    int16_t flags = 0;
    int32_t collisions = 0;

    // Only the identity counts.
    bool operator==(const ParticleData& other) const { return poolId == other.poolId; }
};
