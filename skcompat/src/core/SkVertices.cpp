#include "include/core/SkVertices.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace {

uint32_t nextUniqueID() {
    static std::atomic<uint32_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

bool validShape(SkVertices::VertexMode mode, int vertexCount, int indexCount) {
    return static_cast<unsigned>(mode) <= SkVertices::kLast_VertexMode && vertexCount >= 0 && indexCount >= 0;
}

} // namespace

bool SkVertices::finish() {
    for (uint16_t index : fIndices) {
        if (index >= fPositions.size()) {
            return false;
        }
    }
    fBounds.setBounds(fPositions.data(), static_cast<int>(fPositions.size()));
    fUniqueID = nextUniqueID();
    return true;
}

sk_sp<SkVertices> SkVertices::MakeCopy(VertexMode mode, int vertexCount, const SkPoint positions[],
                                       const SkPoint texs[], const SkColor colors[], int indexCount,
                                       const uint16_t indices[]) {
    if (!indices) {
        indexCount = 0;
    }
    uint32_t flags = (texs ? kHasTexCoords_BuilderFlag : 0) | (colors ? kHasColors_BuilderFlag : 0);
    Builder builder(mode, vertexCount, indexCount, flags);
    if (!builder.isValid() || (vertexCount > 0 && !positions)) {
        return nullptr;
    }
    std::copy_n(positions, vertexCount, builder.positions());
    if (texs) {
        std::copy_n(texs, vertexCount, builder.texCoords());
    }
    if (colors) {
        std::copy_n(colors, vertexCount, builder.colors());
    }
    std::copy_n(indices, indexCount, builder.indices());
    return builder.detach();
}

SkVertices::Builder::Builder(VertexMode mode, int vertexCount, int indexCount, uint32_t flags) {
    if (!validShape(mode, vertexCount, indexCount)) {
        return;
    }
    fVertices = new SkVertices;
    fVertices->fMode = mode;
    fVertices->fPositions.resize(vertexCount);
    fVertices->fIndices.resize(indexCount);
    if (flags & kHasTexCoords_BuilderFlag) {
        fVertices->fTexs.resize(vertexCount);
    }
    if (flags & kHasColors_BuilderFlag) {
        fVertices->fColors.resize(vertexCount);
    }
}

SkVertices::Builder::~Builder() {
    delete fVertices;
}

SkPoint* SkVertices::Builder::positions() {
    return fVertices && !fVertices->fPositions.empty() ? fVertices->fPositions.data() : nullptr;
}

uint16_t* SkVertices::Builder::indices() {
    return fVertices && !fVertices->fIndices.empty() ? fVertices->fIndices.data() : nullptr;
}

SkPoint* SkVertices::Builder::texCoords() {
    return fVertices && !fVertices->fTexs.empty() ? fVertices->fTexs.data() : nullptr;
}

SkColor* SkVertices::Builder::colors() {
    return fVertices && !fVertices->fColors.empty() ? fVertices->fColors.data() : nullptr;
}

sk_sp<SkVertices> SkVertices::Builder::detach() {
    SkVertices* vertices = std::exchange(fVertices, nullptr);
    if (!vertices || !vertices->finish()) {
        delete vertices;
        return nullptr;
    }
    return sk_sp<SkVertices>(vertices);
}

size_t SkVertices::approximateSize() const {
    return sizeof(SkVertices) + fPositions.size() * sizeof(SkPoint) + fTexs.size() * sizeof(SkPoint) +
           fColors.size() * sizeof(SkColor) + fIndices.size() * sizeof(uint16_t);
}
