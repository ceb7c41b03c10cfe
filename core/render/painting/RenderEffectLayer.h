#pragma once

#include "core/render/painting/FillFilter.h"
#include "core/render/painting/PaintInfo.h"

class PolyMesh;
class SkShader;

// Meshes that cannot be drawn straight onto the canvas: the mesh and its children rendered into an
// offscreen aligned to device pixels, run through its render effects (and the record's overlay fill and
// global blur) and drawn back as one rectangle.
namespace orrery {

void paintWithRenderEffects(const PolyMesh& mesh, const ShapeRendering::PaintInfo& info);
// Whether the mesh or a descendant has a stroke that scales with it (any style but the fixed on-screen
// width).
bool hasScalingStroke(const PolyMesh& mesh);
sk_sp<FillFilter> makeOverlayFillEffect(Color color, int16_t blendMode, int16_t removePremul);
// Smooths the stair steps of particle edges by looking at each pixel's neighbours; the input unchanged
// when the program does not compile.
sk_sp<SkShader> makeParticleAntiAliasShader(sk_sp<SkShader> input);

} // namespace orrery
