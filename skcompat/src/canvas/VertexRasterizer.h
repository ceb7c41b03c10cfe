#pragma once

#include "src/canvas/DeviceClip.h"
#include "src/canvas/DrawTarget.h"
#include "include/core/SkBlendMode.h"

class SkMatrix;
class SkPaint;
class SkVertices;

namespace skc {

// Fills the mesh's triangles (without anti-aliasing, each pixel whose centre lies inside once), with
// colours and texture coordinates interpolated per pixel. The paint's shader, read at the texture
// coordinates (the positions when there are none), or else the paint's opaque colour, is the source
// and the vertex colours the destination of mode; the paint's alpha applies to the result.
void drawVertices(const SkVertices& vertices, SkBlendMode mode, const SkPaint& paint, const SkMatrix& ctm,
                  const DrawTarget& target, const DeviceClip& clip);

} // namespace skc
