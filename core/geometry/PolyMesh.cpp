#include "core/geometry/PolyMesh.h"

#include <utility>

namespace {

// Where an inverse is needed, a matrix that cannot be inverted counts as the identity.
SkMatrix inverseOrIdentity(const SkMatrix& m) {
    SkMatrix inverse;
    if (!m.invert(&inverse)) {
        return SkMatrix::I();
    }
    return inverse;
}

SkMatrix concat(const SkMatrix& a, const SkMatrix& b) {
    SkMatrix result;
    result.setConcat(a, b);
    return result;
}

int countVerbs(const PolyMesh& mesh) {
    int count = mesh.geometry()->verbCount();
    for (const PolyMesh& submesh : mesh.submeshes) {
        count += countVerbs(submesh);
    }
    return count;
}

void appendTree(const PolyMesh& mesh, orrery::Path& out) {
    for (const PolyMesh& submesh : mesh.submeshes) {
        appendTree(submesh, out);
    }
    out.append(*mesh.geometry());
}

} // namespace

PolyMesh::PolyMesh() = default;
PolyMesh::PolyMesh(const orrery::Path& path) : m_geometry(path) {}
PolyMesh::PolyMesh(orrery::Path&& path) : m_geometry(std::move(path)) {}

PolyMesh::PolyMesh(const orrery::Path& path, Color fillColour) : m_geometry(path) {
    fill = VectorFill{fillColour};
}

PolyMesh::PolyMesh(const orrery::Path& path, Color fillColour, Color strokeColour)
    : PolyMesh(path, fillColour) {
    stroke.emplace();
    stroke->fill.color = strokeColour;
}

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
    renderEffects = std::move(other.renderEffects);
    m_transform = other.m_transform;
    m_totalTransform = other.m_totalTransform;
    m_geometry = other.m_geometry;
    m_clippingMask = other.m_clippingMask;
    m_trackMatte = std::move(other.m_trackMatte);
    trackMatteMode = other.trackMatteMode;
    feather = other.feather;
    m_featherClippingMask = other.m_featherClippingMask;
    clippingMode = other.clippingMode;
    blendMode = other.blendMode;
    isGroup = other.isGroup;
    isCompositionReference = other.isCompositionReference;
    isComposition = other.isComposition;
    inheritsStyle = other.inheritsStyle;
    linearGamma = other.linearGamma;
    m_visible = other.m_visible;
    m_opacity = other.m_opacity;
    isGuide = other.isGuide;
    drawOnTopOfParent = other.drawOnTopOfParent;
    hasParticles = other.hasParticles;
    particles = std::move(other.particles);
    submeshes = std::move(other.submeshes);
    return *this;
}

void PolyMesh::setTransform(const SkMatrix& m) {
    const SkMatrix parent = concat(m_totalTransform, inverseOrIdentity(m_transform));
    const SkMatrix newTotal = concat(parent, m);
    const SkMatrix delta = concat(newTotal, inverseOrIdentity(m_totalTransform));
    m_geometry.transform(delta);
    if (hasTrackMatte()) {
        // The matte follows the change of this mesh's transform rather than taking m on top of
        // what it already carries, so setting the same transform again leaves it in place.
        PolyMesh& matte = m_trackMatte.front();
        matte.setTransform(concat(concat(matte.m_transform, inverseOrIdentity(m_transform)), m));
    }
    m_transform = m;
    m_totalTransform = newTotal;
    for (PolyMesh& submesh : submeshes) {
        submesh.setParentTransform(m_totalTransform);
    }
    if (hasParticles) {
        particles.mapLivingParticles(delta);
    }
}

void PolyMesh::setParentTransform(const SkMatrix& parent) {
    const SkMatrix newTotal = concat(parent, m_transform);
    m_geometry.transform(concat(newTotal, inverseOrIdentity(m_totalTransform)));
    if (hasTrackMatte()) {
        m_trackMatte.front().setParentTransform(parent);
    }
    m_totalTransform = newTotal;
    for (PolyMesh& submesh : submeshes) {
        submesh.setParentTransform(m_totalTransform);
    }
}

unsigned PolyMesh::countAtDepth(int depth) const {
    if (depth < 0)
        return 0;
    if (depth == 0)
        return 1;
    unsigned count = 0;
    for (const PolyMesh& submesh : submeshes)
        count += submesh.countAtDepth(depth - 1);
    return count;
}

void PolyMesh::addSubmesh(const PolyMesh& m) {
    submeshes.push_back(m);
    submeshes.back().setParentTransform(m_totalTransform);
}

void PolyMesh::addSubmesh(PolyMesh&& m) {
    submeshes.push_back(std::move(m));
    submeshes.back().setParentTransform(m_totalTransform);
}

void PolyMesh::setGeometry(const orrery::Path& p) {
    m_geometry = p;
}

void PolyMesh::setBlendMode(SkBlendMode mode) {
    switch (mode) {
    case SkBlendMode::kClear:
    case SkBlendMode::kSrcOut:
    case SkBlendMode::kDstOut:
    case SkBlendMode::kXor:
    case SkBlendMode::kModulate:
        blendMode = static_cast<int32_t>(SkBlendMode::kSrcOver);
        break;
    default:
        blendMode = static_cast<int32_t>(mode);
        break;
    }
}

orrery::Path PolyMesh::getFlattenedPath() const {
    orrery::Path result;
    result.incReserve(static_cast<size_t>(countVerbs(*this)));
    appendTree(*this, result);
    return result;
}

std::vector<num2<double>> PolyMesh::getPoints(const SkMatrix& m, bool asPolygons) const {
    std::vector<num2<double>> points;
    collectPoints(m, asPolygons, points);
    return points;
}

void PolyMesh::collectPoints(const SkMatrix& m, bool asPolygons, std::vector<num2<double>>& out) const {
    for (const PolyMesh& submesh : submeshes) {
        submesh.collectPoints(m, asPolygons, out);
    }
    if (m_geometry.pointCount() == 0) {
        return;
    }
    orrery::Path mapped = m_geometry;
    mapped.transform(m);
    if (asPolygons) {
        for (const std::vector<num2<double>>& polygon : mapped.toFillPolygons(true)) {
            out.insert(out.end(), polygon.begin(), polygon.end());
        }
        return;
    }
    const int count = mapped.pointCount();
    out.reserve(out.size() + static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        out.push_back(mapped.pointAt(i));
    }
}

void PolyMesh::clear() {
    fill.reset();
    stroke.reset();
    filters.clear();
    renderEffects.clear();
    m_trackMatte.clear();
    submeshes.clear();
    m_transform = SkMatrix::I();
    m_totalTransform = SkMatrix::I();
    m_geometry.clear();
    m_clippingMask.clear();
    clippingMode = orrery::ClipAntiAliased;
    blendMode = static_cast<int32_t>(SkBlendMode::kSrcOver);
    trackMatteMode = orrery::MattePainted;
    isComposition = false;
    inheritsStyle = true;
    linearGamma = false;
    m_visible = true;
    m_opacity = 1.0;
}

void PolyMesh::setClippingMask(const orrery::Path& p) {
    m_clippingMask = p;
}

orrery::Path PolyMesh::clippingMask() const {
    if (m_clippingMask.empty()) {
        return {};
    }
    orrery::Path mapped = m_clippingMask;
    mapped.transform(m_totalTransform);
    return mapped;
}

void PolyMesh::setTrackMatte(const PolyMesh& m) {
    // Copied first: m may be the stored matte itself.
    PolyMesh copy = m;
    m_trackMatte.clear();
    m_trackMatte.push_back(std::move(copy));
}

PolyMesh PolyMesh::trackMatte() const {
    if (m_trackMatte.empty()) {
        return {};
    }
    return m_trackMatte.front();
}

bool PolyMesh::hasTrackMatte() const {
    return !m_trackMatte.empty() && !m_trackMatte.front().submeshes.empty();
}
