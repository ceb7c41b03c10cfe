#pragma once

#include "core/nodes/data/ParticleData.h"

#include "core/values/Num.h"

#include <cstdint>
#include <vector>

// The living particles and the solver's clock.
struct ParticlePoolData {
    std::vector<ParticleData> particles;
    std::vector<ParticleData> born;
    std::vector<int32_t> killed;
    // (slot, unique id) of the live particles in birth order, and their number.
    std::vector<num2<int>> sortedIds;
    int32_t liveCount = 0;
    int32_t nextId = 0;
    int32_t stepCount = 0;
    // Solver steps still owed, carried from frame to frame.
    double stepAccumulator = 0.0;
    double timeStep = 1.0;
    // Pixels per simulation unit: a particle sits at position times this.
    double worldScale = 100.0;
    int32_t lastSolveFrame = -1;
    int32_t seed = 0;
    int32_t step = -1;
    bool initialised = false;

    // Same particle identities in the same order; nothing else counts.
    bool operator==(const ParticlePoolData& other) const { return particles == other.particles; }
};
