#pragma once

#include "core/geometry/PolyMesh.h"
#include "core/nodes/data/KilnBodyShapes.h"
#include "core/nodes/data/PointData.h"
#include "core/nodes/data/SolverWriteData.h"

namespace orrery {

// Everything the dynamics solver hands on for one frame.
struct KilnSolverData {
    PolyMesh mesh;
    SolverWriteData writeData;
    PointData points;
    KilnBodyShapes bodies;

    // Meshes never compare equal, so neither does solver output.
    bool operator==(const KilnSolverData&) const { return false; }
};

} // namespace orrery
