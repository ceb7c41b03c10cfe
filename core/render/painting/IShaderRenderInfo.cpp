#include "core/render/painting/IShaderRenderInfo.h"

#include "core/geometry/PolyMesh.h"
#include "core/geometry/Stroke.h"

namespace {

SkMatrix inverseTotalTransform(const PolyMesh& mesh) {
    const SkMatrix total = mesh.totalTransform();
    SkMatrix inverse;
    if (total.isIdentity() || !total.invert(&inverse))
        return SkMatrix::I();
    return inverse;
}

} // namespace

IShaderRenderInfo::~IShaderRenderInfo() = default;

namespace ShapeRendering {

FillShaderRenderInfo::FillShaderRenderInfo(const SkMatrix& itemMatrix, const PolyMesh& mesh)
    : itemMatrix_(itemMatrix), mesh_(mesh) {}

SkMatrix FillShaderRenderInfo::transform() const {
    return SkMatrix::Concat(itemMatrix_, mesh_.totalTransform());
}

SkMatrix FillShaderRenderInfo::boundsTransform() const {
    return SkMatrix::I();
}

orrery::Rect FillShaderRenderInfo::bounds() const {
    return mesh_.fullBoundingBox(inverseTotalTransform(mesh_));
}

StrokeShaderRenderInfo::StrokeShaderRenderInfo(const SkMatrix& itemMatrix, const PolyMesh& mesh,
                                               const Stroke* inherited)
    : FillShaderRenderInfo(itemMatrix, mesh), inherited_(inherited) {}

orrery::Rect StrokeShaderRenderInfo::bounds() const {
    if (mesh_.stroke)
        return mesh_.getStyledBounds(inverseTotalTransform(mesh_));
    if (inherited_)
        return mesh_.getStyledBounds(inverseTotalTransform(mesh_), nullptr, inherited_);
    return FillShaderRenderInfo::bounds();
}

PathShaderRenderInfo::PathShaderRenderInfo(const SkMatrix& itemMatrix, const orrery::Path& path)
    : itemMatrix_(itemMatrix), path_(path) {}

SkMatrix PathShaderRenderInfo::transform() const {
    return itemMatrix_;
}

SkMatrix PathShaderRenderInfo::boundsTransform() const {
    return SkMatrix::I();
}

orrery::Rect PathShaderRenderInfo::bounds() const {
    return path_.boundingRect();
}

} // namespace ShapeRendering
