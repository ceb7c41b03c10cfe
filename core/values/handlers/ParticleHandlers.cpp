#include "core/values/handlers/ParticleHandlers.h"

#include "core/values/RegisterVarType.h"
#include "core/values/VarTyped.h"

std::string VarParticleShape::typeName() const {
    return "particleData";
}

std::string VarTriangulatedPath::typeName() const {
    return "triangulatedPathData";
}

std::string VarEmitterData::typeName() const {
    return "emitterData";
}

std::string VarPoolData::typeName() const {
    return "particlePoolData";
}

std::string VarParticleSolverData::typeName() const {
    return "particleSolverData";
}

std::string VarInitSim::typeName() const {
    return "initSim";
}

ORRERY_VAR_TYPE(VarParticleShape, ParticleData);
ORRERY_VAR_TYPE(VarTriangulatedPath, TriangulatedPathData);
ORRERY_VAR_TYPE(VarEmitterData, ParticleEmitterData);
ORRERY_VAR_TYPE(VarPoolData, ParticlePoolData);
ORRERY_VAR_TYPE(VarParticleSolverData, orrery::ParticleSolverData);
ORRERY_VAR_TYPE(VarInitSim, orrery::InitSim);

static const RegisterVarType<ParticleData> registerParticleData;
static const RegisterVarType<TriangulatedPathData> registerTriangulatedPath;
static const RegisterVarType<ParticleEmitterData> registerEmitterData;
static const RegisterVarType<ParticlePoolData> registerPoolData;
static const RegisterVarType<orrery::ParticleSolverData> registerParticleSolverData;
static const RegisterVarType<orrery::InitSim> registerInitSim;
