#pragma once

#include "core/render/painting/PaintInfo.h"
#include "include/core/SkBlendMode.h"
#include "include/core/SkColor.h"
#include "include/core/SkPoint.h"

#include <cstdint>
#include <vector>

class PolyMesh;
class SkPaint;

namespace orrery {

// The number of particles one batch of 16-bit indices holds: every index below 65536 and every vertex
// reachable; 0 when not even one particle fits.
int particlesPerBatch(int indicesPerParticle, int verticesPerParticle);
// The live particles of a particle mesh as textured, vertex-coloured triangles, in as few draws as the
// 16-bit indices allow, on the record's canvas under its current matrix.
void paintParticles(ShapeRendering::PaintInfo info, PolyMesh mesh);
// One draw of a batch; nothing when it holds no vertex.
void drawVertexBatch(const std::vector<SkPoint>& positions, const std::vector<SkPoint>& texCoords,
                     const std::vector<SkColor>& colors, const std::vector<uint16_t>& indices,
                     ShapeRendering::PaintInfo info, SkPaint paint, SkBlendMode vertexMode);

} // namespace orrery
