#pragma once

// Values that are or carry a mesh, and the particle system a mesh carries.

#include "core/geometry/PolyMesh.h"
#include "core/nodes/data/AtlasData.h"
#include "core/nodes/data/KilnSolverData.h"
#include "core/nodes/data/LayoutDrawData.h"
#include "core/nodes/data/ParticleShapeData.h"
#include "core/nodes/data/TextShapeData.h"
#include "core/values/VarTypedHandler.h"

// "polyMesh": the mesh tree as one entry per mesh (its address in the tree, geometry, fill and stroke),
// children before their parent. Nothing else of a mesh is stored.
struct VarPolyMesh : VarTypedHandler<PolyMesh> {
    std::string typeName() const override;
    void reset(Var& value) const override;
    nlohmann::json serialize_(const PolyMesh& value) const override;
    // The root entry gives the target its geometry, fill and stroke; every other entry is added below
    // the target by its address. The target changes only once the whole document has been read.
    void deserialize_(const nlohmann::json& json, PolyMesh& value) const override;
};

// "layoutDrawData"
struct VarLayoutDrawData : VarTypedHandler<orrery::LayoutDrawData> {
    std::string typeName() const override;
};

// "textShapeData"
struct VarTextShapeData : VarTypedHandler<TextShapeData> {
    std::string typeName() const override;
};

// "kilnSolverData"
struct VarKilnSolverData : VarTypedHandler<orrery::KilnSolverData> {
    std::string typeName() const override;
};

// "particleShapeData"
struct VarParticleShapeData : VarTypedHandler<ParticleShapeData> {
    std::string typeName() const override;
};

// "atlasData"
struct VarAtlasData : VarTypedHandler<AtlasData> {
    std::string typeName() const override;
};

template <> const VarHandler* handlerForType<PolyMesh>();
template <> const VarHandler* handlerForType<orrery::LayoutDrawData>();
template <> const VarHandler* handlerForType<TextShapeData>();
template <> const VarHandler* handlerForType<orrery::KilnSolverData>();
template <> const VarHandler* handlerForType<ParticleShapeData>();
template <> const VarHandler* handlerForType<AtlasData>();
