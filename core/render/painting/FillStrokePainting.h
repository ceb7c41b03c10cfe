#pragma once

#include "core/render/painting/PaintInfo.h"
#include "include/core/SkPath.h"

class IShaderRenderInfo;
class PolyMesh;
class SkPaint;
class Stroke;

namespace orrery {
struct Path;

// One mesh's own geometry (no submeshes) in its own space under its transform, so that strokes, dashes
// and shaders scale with the shape; particle meshes draw their particles.
void paintMeshGeometry(const PolyMesh& mesh, const ShapeRendering::PaintInfo& info);
// paintPath__, or for the two additive modes through a layer composited with their blender.
void paintPathBlended(const orrery::Path& path, const ShapeRendering::PaintInfo& info,
                      const IShaderRenderInfo& fillInfo, const IShaderRenderInfo& strokeInfo);
// The trimmed path, or its tapered outline filled; nothing when the trim leaves nothing.
void drawStrokePath(const ShapeRendering::PaintInfo& info, const Stroke& stroke, const SkPaint& paint,
                    const SkPath& path);
// A stroke whose width is in logical pixels of the target, whatever the zoom or the shape's transform.
void drawScreenSpaceStroke(const ShapeRendering::PaintInfo& info, const SkPath& path, const Stroke& stroke,
                           const SkPaint& paint);
// The fill or stroke keeps its colour only where the record's filter shader has alpha.
void applyFilterShader(SkPaint& paint, const ShapeRendering::PaintInfo& info);

} // namespace orrery
