#pragma once

#include "core/render/painting/PaintInfo.h"
#include "include/core/SkBlendMode.h"
#include "include/core/SkFilterQuality.h"
#include "include/core/SkPaint.h"

#include <cstdint>

class PolyMesh;

namespace orrery {
struct Path;
}

// The painter of meshes: draws a PolyMesh and its submeshes onto the canvas of a PaintInfo with their
// clip, fill, stroke, opacity, blend mode and group layers.
namespace ShapeRendering {

// A default paint with dithering; the quality is carried for callers and changes nothing here.
SkPaint commonPaint(SkFilterQuality filterQuality);
// With the record's opacity, blend mode and filters unless plain; anti-aliased at full quality only.
SkPaint paintForInfo(const PaintInfo& info, bool plain);

// Merges the mesh's style into the record. With keepInherited false what the mesh lacks is cleared
// rather than kept. The opacity of a group or frame mesh is not multiplied in: it is applied as a layer.
void extractInfo(const PolyMesh& mesh, PaintInfo& info, bool keepInherited, double opacity,
                 SkBlendMode blendMode);
// With the mesh's own inheritance flag, opacity and blend mode.
void extractInfo(const PolyMesh& mesh, PaintInfo& info);

// The mesh with its clipping mask, its style and its submeshes.
void paintMesh(const PolyMesh& mesh, PaintInfo info);
void paintMeshWithoutMask(const PolyMesh& mesh, PaintInfo info);
// The mesh and its submeshes with a clip and style that the caller has applied already.
void paintMeshWithoutMaskOrExtract(const PolyMesh& mesh, PaintInfo& info);
// The submeshes drawn beneath, the own geometry, then the submeshes drawn on top.
void paintMeshGeometryAndChildren(const PolyMesh& mesh, const PaintInfo& info);
// A free path in the canvas's current coordinates, with the record's fill and stroke.
void paintGeometry(const orrery::Path& path, const PaintInfo& info);

} // namespace ShapeRendering
