#pragma once

#include "include/core/SkColor.h"
#include "include/core/SkPoint.h"
#include "include/core/SkRect.h"
#include "include/core/SkRefCnt.h"

#include <cstdint>
#include <vector>

class SkVerticesPriv;

// An immutable triangle mesh: positions, optional texture coordinates and colours, optional indices.
class SK_API SkVertices : public SkNVRefCnt<SkVertices> {
public:
    enum VertexMode {
        kTriangles_VertexMode,
        kTriangleStrip_VertexMode,
        kTriangleFan_VertexMode,
        kLast_VertexMode = kTriangleFan_VertexMode,
    };

    // Copies the arrays; texs, colors and indices may be null. Null for negative counts, an unknown
    // mode or an index that names no vertex.
    static sk_sp<SkVertices> MakeCopy(VertexMode mode, int vertexCount, const SkPoint positions[],
                                      const SkPoint texs[], const SkColor colors[], int indexCount,
                                      const uint16_t indices[]);
    static sk_sp<SkVertices> MakeCopy(VertexMode mode, int vertexCount, const SkPoint positions[],
                                      const SkPoint texs[], const SkColor colors[]) {
        return MakeCopy(mode, vertexCount, positions, texs, colors, 0, nullptr);
    }

    enum BuilderFlags {
        kHasTexCoords_BuilderFlag = 1 << 0,
        kHasColors_BuilderFlag = 1 << 1,
    };

    // Fills the arrays in place, then detach() checks the indices and hands out the mesh.
    class SK_API Builder {
    public:
        Builder(VertexMode mode, int vertexCount, int indexCount, uint32_t flags);
        ~Builder();
        Builder(const Builder&) = delete;
        Builder& operator=(const Builder&) = delete;

        bool isValid() const { return fVertices != nullptr; }
        SkPoint* positions();
        uint16_t* indices();
        SkPoint* texCoords();
        SkColor* colors();
        // The mesh; null when the builder was invalid, already detached or an index is out of range.
        sk_sp<SkVertices> detach();

    private:
        SkVertices* fVertices = nullptr;
    };

    uint32_t uniqueID() const { return fUniqueID; }
    const SkRect& bounds() const { return fBounds; }
    size_t approximateSize() const;

private:
    friend class SkVerticesPriv;
    SkVertices() = default;
    bool finish();

    std::vector<SkPoint> fPositions;
    std::vector<SkPoint> fTexs;
    std::vector<SkColor> fColors;
    std::vector<uint16_t> fIndices;
    SkRect fBounds = SkRect::MakeEmpty();
    uint32_t fUniqueID = 0;
    VertexMode fMode = kTriangles_VertexMode;
};
