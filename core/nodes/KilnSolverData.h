#pragma once

#include "geometry/PolyMesh.h"
#include "nodes/KilnBodyShapes.h"
#include "nodes/PointData.h"
#include "nodes/SolverWriteData.h"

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
