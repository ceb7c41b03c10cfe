#pragma once

#include "core/render/painting/PaintInfo.h"
#include "include/core/SkPath.h"
#include "include/core/SkRefCnt.h"

#include <vector>

class IShaderRenderInfo;
class Shader;
class SkPaint;
class SkShader;

// How fills and strokes become skia paint settings: the paint layers of a fill composed into one shader,
// flat colours, stroke settings and trimmed stroke paths.
namespace orrery {

// Each channel of the first child moved towards the second by the opacity.
sk_sp<SkShader> mixShaders(const sk_sp<SkShader> children[2], float opacity);
// The layer's shader with the local matrix its callback gives; unchanged without a callback.
sk_sp<SkShader> paintLayerShader(const Shader& layer, const IShaderRenderInfo& info);
// The layers (bottom first, not empty) blended over the fill colour; the topmost layer in kSrc mode
// hides everything below it.
sk_sp<SkShader> makeFillShader(const std::vector<Shader>& layers, const Color& fillColor,
                               const IShaderRenderInfo& info, const ShapeRendering::PaintInfo& paintInfo);
// The colour with its alpha scaled by the paint's current alpha and the opacity.
void setPaintColor(SkPaint& paint, Color color, double opacity);
// A flat colour without layers or without shaders (Minimal quality), else the composed shader.
void applyFill(SkPaint& paint, const VectorFill& fill, const IShaderRenderInfo& info, bool useShaders,
               const ShapeRendering::PaintInfo& paintInfo);
// Stroke style, width, cap, join, miter and dash, then the stroke's own fill.
void applyStroke(SkPaint& paint, const Stroke& stroke, const IShaderRenderInfo& info, bool useShaders,
                 const ShapeRendering::PaintInfo& paintInfo);
SkPath trimmedStrokePath(const SkPath& path, const Stroke& stroke);

} // namespace orrery
