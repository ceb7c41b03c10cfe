#pragma once

#include "core/geometry/Path.h"
#include "core/geometry/Rect.h"
#include "include/core/SkMatrix.h"

#include <optional>

class PolyMesh;
class Stroke;

// What a paint layer's callbacks may ask about the geometry being painted, so that a gradient can span
// the shape or an image be fitted to it. Implementations point at what they describe and live for one
// paint call.
class IShaderRenderInfo {
public:
    virtual ~IShaderRenderInfo();
    // From the geometry's local coordinates to the painting reference.
    virtual SkMatrix transform() const = 0;
    // Put before a bounds-relative shader's fitted mapping.
    virtual SkMatrix boundsTransform() const = 0;
    // The geometry's bounds in its local coordinates.
    virtual orrery::Rect bounds() const = 0;
};

namespace ShapeRendering {

// A mesh's fill: the bounds of the mesh and all its descendants.
class FillShaderRenderInfo : public IShaderRenderInfo {
public:
    FillShaderRenderInfo(const SkMatrix& itemMatrix, const PolyMesh& mesh);
    SkMatrix transform() const override;
    SkMatrix boundsTransform() const override;
    orrery::Rect bounds() const override;

protected:
    const SkMatrix& itemMatrix_;
    const PolyMesh& mesh_;
};

// A mesh's stroke: the bounds with the stroke's extent, of its own stroke or else of the inherited one.
class StrokeShaderRenderInfo : public FillShaderRenderInfo {
public:
    StrokeShaderRenderInfo(const SkMatrix& itemMatrix, const PolyMesh& mesh, const Stroke* inherited);
    orrery::Rect bounds() const override;

private:
    const Stroke* inherited_;
};

// A free path, already in the coordinates of the painting reference.
class PathShaderRenderInfo : public IShaderRenderInfo {
public:
    PathShaderRenderInfo(const SkMatrix& itemMatrix, const orrery::Path& path);
    SkMatrix transform() const override;
    SkMatrix boundsTransform() const override;
    orrery::Rect bounds() const override;

private:
    const SkMatrix& itemMatrix_;
    const orrery::Path& path_;
};

} // namespace ShapeRendering
