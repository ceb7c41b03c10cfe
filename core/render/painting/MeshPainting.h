#pragma once

#include "core/render/painting/PaintInfo.h"

class PolyMesh;

// The stages of one mesh's paint below ShapeRendering::paintMeshWithoutMaskOrExtract.
namespace orrery {

// The mesh composited through its track matte (when the matte has layers) in the matte mode.
void paintWithTrackMatte(const PolyMesh& mesh, const ShapeRendering::PaintInfo& info);
// The linear-to-sRGB layer, and the render-effect layer or direct painting.
void paintContent(const PolyMesh& mesh, const ShapeRendering::PaintInfo& info);
// The mesh's geometry cut to the clipping mask of clipSource, or of the mesh itself without one.
void intersectGeometryWithClip(PolyMesh& mesh, const PolyMesh* clipSource);

} // namespace orrery
