#pragma once

#include "core/render/painting/PaintInfo.h"
#include "core/render/painting/PaintParameters.h"
#include "include/core/SkBlendMode.h"

class IShaderRenderInfo;
class PolyMesh;

namespace orrery {
struct Path;
}

// The painter of meshes: draws a PolyMesh and its submeshes onto the canvas of a paint record with their
// clip, style, opacity and group layers, track matte, colour-space layer and render effects. The record
// travels down by value; every layer or clip a paint call opens is closed before it returns.
namespace ShapeRendering {

// Merges the mesh's style into the record. With keepInherited false what the mesh lacks is cleared rather
// than kept. The opacity of a group or composition-reference mesh is not multiplied in (it is applied as
// a layer); a frame mesh resets the shader reference instead.
void extractInfo(const PolyMesh& mesh, PaintInfo& info, bool keepInherited, double opacity,
                 SkBlendMode blendMode);
// With the mesh's own inheritance flag, opacity and blend mode.
void extractInfo(const PolyMesh& mesh, PaintInfo& info);

// The mesh with its own clip, its style and its submeshes.
void paintMesh(const PolyMesh& mesh, PaintInfo info);
void paintMeshWithoutMask(const PolyMesh& mesh, PaintInfo info);
// The mesh and its submeshes with a clip and style that the caller has applied already.
void paintMeshWithoutMaskOrExtract(const PolyMesh& mesh, PaintInfo& info);
// The submeshes drawn beneath, the own geometry, then the submeshes drawn on top.
void paintMeshGeometryAndChildren(const PolyMesh& mesh, const PaintInfo& info);

// A free path in the canvas's current coordinates, with the record's fill and stroke.
void paintGeometry(const orrery::Path& path, const PaintInfo& info);
// The fill, then the stroke in its style and alignment, through one image-filter layer when both draw.
void paintPath__(const orrery::Path& path, const PaintInfo& info, const IShaderRenderInfo& fillInfo,
                 const IShaderRenderInfo& strokeInfo);

} // namespace ShapeRendering
