#pragma once

#include "include/core/SkVertices.h"

// Read access to a mesh for the code that draws it.
class SkVerticesPriv {
public:
    explicit SkVerticesPriv(const SkVertices& vertices) : fVertices(vertices) {}

    SkVertices::VertexMode mode() const { return fVertices.fMode; }
    int vertexCount() const { return static_cast<int>(fVertices.fPositions.size()); }
    const SkPoint* positions() const { return fVertices.fPositions.data(); }
    // Null when the mesh has none.
    const SkPoint* texCoords() const { return fVertices.fTexs.empty() ? nullptr : fVertices.fTexs.data(); }
    const SkColor* colors() const { return fVertices.fColors.empty() ? nullptr : fVertices.fColors.data(); }
    int indexCount() const { return static_cast<int>(fVertices.fIndices.size()); }
    const uint16_t* indices() const {
        return fVertices.fIndices.empty() ? nullptr : fVertices.fIndices.data();
    }

private:
    const SkVertices& fVertices;
};
