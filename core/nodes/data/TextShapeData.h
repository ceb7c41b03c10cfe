#pragma once

#include "core/geometry/PolyMesh.h"

// A text node's mesh with the factor by which auto-scaling changed the font
// size.
struct TextShapeData {
    PolyMesh mesh;
    double fontScale = 1.0;

    // Meshes never compare equal, so neither do text shapes.
    bool operator==(const TextShapeData&) const { return false; }
};
