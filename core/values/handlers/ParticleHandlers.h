#pragma once

// Values that the particle system and the simulations pass. Their JSON forms come with their own encodings.

#include "core/geometry/TriangulatedPathData.h"
#include "core/nodes/data/InitSim.h"
#include "core/nodes/data/ParticleData.h"
#include "core/nodes/data/ParticleEmitterData.h"
#include "core/nodes/data/ParticlePoolData.h"
#include "core/nodes/data/ParticleSolverData.h"
#include "core/values/VarTypedHandler.h"

// "particleData"
struct VarParticleShape : VarTypedHandler<ParticleData> {
    std::string typeName() const override;
};

// "triangulatedPathData"
struct VarTriangulatedPath : VarTypedHandler<TriangulatedPathData> {
    std::string typeName() const override;
};

// "emitterData"
struct VarEmitterData : VarTypedHandler<ParticleEmitterData> {
    std::string typeName() const override;
};

// "particlePoolData"
struct VarPoolData : VarTypedHandler<ParticlePoolData> {
    std::string typeName() const override;
};

// "particleSolverData"
struct VarParticleSolverData : VarTypedHandler<orrery::ParticleSolverData> {
    std::string typeName() const override;
};

// "initSim"
struct VarInitSim : VarTypedHandler<orrery::InitSim> {
    std::string typeName() const override;
};

template <> const VarHandler* handlerForType<ParticleData>();
template <> const VarHandler* handlerForType<TriangulatedPathData>();
template <> const VarHandler* handlerForType<ParticleEmitterData>();
template <> const VarHandler* handlerForType<ParticlePoolData>();
template <> const VarHandler* handlerForType<orrery::ParticleSolverData>();
template <> const VarHandler* handlerForType<orrery::InitSim>();
