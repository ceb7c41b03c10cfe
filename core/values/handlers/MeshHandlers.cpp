#include "core/values/handlers/MeshHandlers.h"

#include "core/values/RegisterVarType.h"
#include "core/values/VarTyped.h"

std::string VarPolyMesh::typeName() const {
    return "polyMesh";
}

std::string VarLayoutDrawData::typeName() const {
    return "layoutDrawData";
}

std::string VarTextShapeData::typeName() const {
    return "textShapeData";
}

std::string VarKilnSolverData::typeName() const {
    return "kilnSolverData";
}

std::string VarParticleShapeData::typeName() const {
    return "particleShapeData";
}

std::string VarAtlasData::typeName() const {
    return "atlasData";
}

ORRERY_VAR_TYPE(VarPolyMesh, PolyMesh);
ORRERY_VAR_TYPE(VarLayoutDrawData, orrery::LayoutDrawData);
ORRERY_VAR_TYPE(VarTextShapeData, TextShapeData);
ORRERY_VAR_TYPE(VarKilnSolverData, orrery::KilnSolverData);
ORRERY_VAR_TYPE(VarParticleShapeData, ParticleShapeData);
ORRERY_VAR_TYPE(VarAtlasData, AtlasData);

static const RegisterVarType<PolyMesh> registerPolyMesh;
static const RegisterVarType<orrery::LayoutDrawData> registerLayoutDrawData;
static const RegisterVarType<TextShapeData> registerTextShapeData;
static const RegisterVarType<orrery::KilnSolverData> registerKilnSolverData;
static const RegisterVarType<ParticleShapeData> registerParticleShapeData;
static const RegisterVarType<AtlasData> registerAtlasData;
