#pragma once

#include "include/core/SkCanvas.h"
#include "include/core/SkPaint.h"
#include "include/core/SkSurface.h"
#include "include/effects/SkGradientShader.h"

// Frame n of a moving gradient over a 1920 x 1080 composition, drawn in composition coordinates.
inline void drawGradientFrame(SkSurface& surface, int n) {
    SkCanvas* canvas = surface.getCanvas();
    canvas->clear(SK_ColorTRANSPARENT);
    const float shift = static_cast<float>(n * 16 % 1920);
    const SkPoint points[2] = {{-960 + shift, -540}, {shift, 540}};
    const SkColor colors[3] = {SK_ColorRED, SK_ColorBLUE, SkColorSetARGB(200, 40, 220, 90)};
    SkPaint paint;
    paint.setShader(SkGradientShader::MakeLinear(points, colors, nullptr, 3, SkTileMode::kMirror));
    canvas->drawRect(SkRect::MakeXYWH(-960, -540, 1920, 1080), paint);
}
