#include "core/geometry/PathResampling.h"
#include "core/geometry/PolyMesh.h"

#include <algorithm>

namespace {

bool isEmpty(const orrery::Rect& r) {
    return r.size.x == 0.0 && r.size.y == 0.0;
}

// Empty rectangles add nothing; a line of zero width but some height still adds.
void add(orrery::Rect& acc, const orrery::Rect& r) {
    if (isEmpty(r)) {
        return;
    }
    if (isEmpty(acc)) {
        acc = r;
        return;
    }
    acc.expandToInclude(r.position);
    acc.expandToInclude(num2<double>{r.position.x + r.size.x, r.position.y + r.size.y});
}

const VectorFill* effectiveFill(const PolyMesh& mesh, const VectorFill* parentFill) {
    if (mesh.fill) {
        return &*mesh.fill;
    }
    return mesh.inheritsStyle ? parentFill : nullptr;
}

const Stroke* effectiveStroke(const PolyMesh& mesh, const Stroke* parentStroke) {
    if (mesh.stroke) {
        return &*mesh.stroke;
    }
    return mesh.inheritsStyle ? parentStroke : nullptr;
}

// A device-space stroke keeps its width whatever the transforms, so in the mesh's own space it
// covers little more than its centre line.
orrery::Path styledOutline(orrery::Path geometry, const Stroke& stroke) {
    if (stroke.style == 1) {
        Stroke thin = stroke;
        thin.width *= 0.0001;
        thin.apply(geometry);
    } else {
        stroke.apply(geometry);
    }
    return geometry;
}

void addTight(const PolyMesh& mesh, orrery::Rect& acc) {
    if (!mesh.isComposition) {
        for (const PolyMesh& submesh : mesh.submeshes) {
            addTight(submesh, acc);
        }
    }
    add(acc, mesh.particles ? mesh.particlesBoundingBox() : mesh.geometry()->boundingRect());
}

void addMapped(const PolyMesh& mesh, const SkMatrix& m, orrery::Rect& acc) {
    if (!mesh.isComposition) {
        for (const PolyMesh& submesh : mesh.submeshes) {
            addMapped(submesh, m, acc);
        }
    }
    add(acc, mesh.geometry()->boundingRect(m));
}

void addFast(const PolyMesh& mesh, orrery::Rect& acc) {
    if (!mesh.isComposition) {
        for (const PolyMesh& submesh : mesh.submeshes) {
            addFast(submesh, acc);
        }
    }
    if (!mesh.particles) {
        add(acc, mesh.geometry()->controlPointRect());
        return;
    }
    mesh.particles.addFastBounds(acc);
}

} // namespace

orrery::Rect PolyMesh::fullBoundingBox() const {
    if (submeshes.size() == 1 && submeshes.front().isComposition) {
        return submeshes.front().clippingMask().boundingRect();
    }
    orrery::Rect acc;
    addTight(*this, acc);
    return acc;
}

orrery::Rect PolyMesh::fullBoundingBox(const SkMatrix& m) const {
    orrery::Rect acc;
    addMapped(*this, m, acc);
    return acc;
}

orrery::Rect PolyMesh::fullBoundingBoxFast() const {
    if (submeshes.size() == 1 && submeshes.front().isComposition) {
        return submeshes.front().clippingMask().controlPointRect();
    }
    orrery::Rect acc;
    addFast(*this, acc);
    return acc;
}

orrery::Rect PolyMesh::particlesBoundingBox() const {
    return particles.tightBounds();
}

orrery::Rect PolyMesh::getStyledBounds(const SkMatrix& m) const {
    return getStyledBounds(m, nullptr, nullptr);
}

orrery::Rect PolyMesh::getStyledBounds(const SkMatrix& m, const VectorFill* parentFill,
                                       const Stroke* parentStroke) const {
    const VectorFill* f = effectiveFill(*this, parentFill);
    const Stroke* s = effectiveStroke(*this, parentStroke);
    orrery::Rect acc;
    if (hasParticles) {
        add(acc, particlesBoundingBox());
    }
    if (f) {
        add(acc, m_geometry.boundingRect(m));
    }
    if (s) {
        add(acc, styledOutline(m_geometry, *s).boundingRect(m));
    }
    for (const PolyMesh& submesh : submeshes) {
        add(acc,
            submesh.isComposition ? submesh.clippingMask().boundingRect() : submesh.getStyledBounds(m, f, s));
    }
    return acc;
}

bool PolyMesh::intersectsWithStyle(const orrery::Path& path) const {
    return intersectsWithStyle(path, nullptr, nullptr);
}

bool PolyMesh::intersectsWithStyle(const orrery::Path& path, const VectorFill* parentFill,
                                   const Stroke* parentStroke) const {
    const VectorFill* f = effectiveFill(*this, parentFill);
    const Stroke* s = effectiveStroke(*this, parentStroke);
    if (f && m_geometry.intersects(path)) {
        return true;
    }
    // Long curves are split first so that the stroked outline follows them closely.
    if (s && styledOutline(orrery::splitLongCurves(10, m_geometry), *s).intersects(path)) {
        return true;
    }
    return std::any_of(submeshes.begin(), submeshes.end(),
                       [&](const PolyMesh& submesh) { return submesh.intersectsWithStyle(path, f, s); });
}

bool PolyMesh::styledPathContains(num2<double> point) const {
    return styledPathContains(point, nullptr, nullptr);
}

bool PolyMesh::styledPathContains(num2<double> point, const VectorFill* parentFill,
                                  const Stroke* parentStroke) const {
    const VectorFill* f = effectiveFill(*this, parentFill);
    const Stroke* s = effectiveStroke(*this, parentStroke);
    if (f && m_geometry.contains(point)) {
        return true;
    }
    if (s && styledOutline(m_geometry, *s).contains(point)) {
        return true;
    }
    return std::any_of(submeshes.begin(), submeshes.end(),
                       [&](const PolyMesh& submesh) { return submesh.styledPathContains(point, f, s); });
}
