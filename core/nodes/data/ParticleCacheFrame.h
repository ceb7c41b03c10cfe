#pragma once

#include "core/values/Num.h"

#include <cstdint>
#include <vector>

// One particle slot as a particle cache file keeps it.
struct CachedParticle {
    num2<double> position{};
    bool alive = true;
    // Seconds.
    double lifespan = 1.0;
    double life = 1.0;
    bool outside = false;
    num2<double> scale{1.0, 1.0};
    double radius = 1.0;
    // Degrees.
    double rotation = 0.0;
    // ARGB, alpha in the high byte.
    uint32_t color = 0xffffffffu;
    int32_t imageSource = -1;
    int32_t imageIndex = 0;
};

// One cached frame of a particle system: every pool slot in slot order, the (slot, unique id) pairs
// ordered by unique id, and the number of live particles.
struct ParticleCacheFrame {
    std::vector<CachedParticle> particles;
    std::vector<num2<int>> ids;
    int32_t liveCount = 0;
};
