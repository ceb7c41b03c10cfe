#pragma once

#include "geometry/Filter.h"
#include "geometry/Path.h"
#include "geometry/Stroke.h"
#include "geometry/VectorFill.h"
#include "include/core/SkMatrix.h"
#include "nodes/ParticleShapeData.h"

#include <cstdint>
#include <optional>
#include <vector>

// The styled drawable value that nodes pass on and rendering paints.
class PolyMesh {
public:
    PolyMesh();
    PolyMesh(const PolyMesh& other);
    PolyMesh(PolyMesh&& other) noexcept;
    PolyMesh& operator=(const PolyMesh& other);
    PolyMesh& operator=(PolyMesh&& other) noexcept;
    ~PolyMesh();

    // Meshes never compare equal: a consumer must always take a new one.
    bool operator==(const PolyMesh&) const { return false; }

    std::optional<VectorFill> fill;
    std::optional<Stroke> stroke;
    std::vector<Filter> filters;
    SkMatrix transform;
    SkMatrix totalTransform;
    orrery::Path geometry;
    orrery::Path clippingMask;
    std::vector<PolyMesh> trackMatte;
    int32_t trackMatteMode = 4;
    double feather = 0.0;
    bool featherClippingMask = false;
    int32_t clippingMode = 0;
    int32_t blendMode = 3;
    bool isGroup = false;
    bool isCompositionReference = false;
    bool isComposition = false;
    bool inheritsStyle = true;
    bool linearGamma = false;
    bool visible = true;
    double opacity = 1.0;
    bool isGuide = false;
    bool drawOnTopOfParent = true;
    bool hasParticles = false;
    std::optional<ParticleShapeData> particles;
    std::vector<PolyMesh> submeshes;
};
