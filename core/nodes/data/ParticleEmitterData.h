#pragma once

#include "core/values/Num.h"

#include <cstdint>
#include <vector>

// What an emitter hands to the particle solver for one frame.
struct ParticleEmitterData {
    std::vector<num2<double>> positions;
    int32_t count = 0;
    // Set when an emitter script returned its particle list.
    bool fromScript = false;
    float speedScale = 1.0f;
    float lifespan = 1.0f;
    std::vector<double> speeds;
    std::vector<double> angles;
    bool inheritVelocity = false;
    num2<double> velocity{};
    double scale = 1.0;
    bool randomRotation = false;

    // Only the positions count, within 0.001.
    bool operator==(const ParticleEmitterData& other) const { return positions == other.positions; }
};
