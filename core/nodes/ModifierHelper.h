#pragma once

#include "core/nodes/DrawableNode.h"

#include <cstdint>
#include <vector>

struct ParticleData;
struct ParticlePoolData;

// Which particles a modifier affects: all live ones, or only those of one emitter.
struct AffectFilter {
    bool affectOnly = false;
    int32_t affectId = 0;
};

// The shared shape of the particle modifiers: they receive the particle system's pool in "out", change
// the particles that their filter admits, weighted by their strength and falloffs, and hand the pool back.
class ModifierHelper : public DrawableNode {
public:
    // Reads "affectId" and "affectOnly".
    void getAffectFilter(AffectFilter& filter, InputManager& manager);
    // One falloff strength per particle that the filter admits, in pool order; empty without falloff
    // entries.
    std::vector<double> getParticleStrengths(InputManager& manager, const ParticlePoolData& pool,
                                             const AffectFilter& filter);
    // Dead particles, and those of other emitters when the filter asks for one.
    static bool isSkipped(const ParticleData& particle, const AffectFilter& filter);
    static bool matchesAffectId(const ParticleData& particle, const AffectFilter& filter);
};
