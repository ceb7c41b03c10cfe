#include "geometry/PolyMesh.h"

#include <utility>

PolyMesh::PolyMesh() = default;
PolyMesh::PolyMesh(const PolyMesh& other) = default;
PolyMesh::PolyMesh(PolyMesh&& other) noexcept = default;
PolyMesh& PolyMesh::operator=(const PolyMesh& other) = default;
PolyMesh::~PolyMesh() = default;

// Written out so that a move into itself keeps the lists, which a defaulted
// member-wise move would empty.
PolyMesh& PolyMesh::operator=(PolyMesh&& other) noexcept {
    if (this == &other)
        return *this;
    fill = std::move(other.fill);
    stroke = std::move(other.stroke);
    filters = std::move(other.filters);
    transform = other.transform;
    totalTransform = other.totalTransform;
    geometry = other.geometry;
    clippingMask = other.clippingMask;
    trackMatte = std::move(other.trackMatte);
    trackMatteMode = other.trackMatteMode;
    feather = other.feather;
    featherClippingMask = other.featherClippingMask;
    clippingMode = other.clippingMode;
    blendMode = other.blendMode;
    isGroup = other.isGroup;
    isCompositionReference = other.isCompositionReference;
    isComposition = other.isComposition;
    inheritsStyle = other.inheritsStyle;
    linearGamma = other.linearGamma;
    visible = other.visible;
    opacity = other.opacity;
    isGuide = other.isGuide;
    drawOnTopOfParent = other.drawOnTopOfParent;
    hasParticles = other.hasParticles;
    particles = std::move(other.particles);
    submeshes = std::move(other.submeshes);
    return *this;
}
