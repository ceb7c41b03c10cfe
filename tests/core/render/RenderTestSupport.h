#pragma once

#include "core/nodes/CompNode.h"
#include "core/render/painting/PaintInfo.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkColor.h"
#include "include/core/SkPixmap.h"
#include "include/core/SkSurface.h"

#include <gtest/gtest.h>

namespace orrery::test {

// The composition drawn as a render draws it, onto a raster surface whose centre is the composition's
// origin, y up.
inline sk_sp<SkSurface> renderComposition(CompNode* comp, int width, int height) {
    sk_sp<SkSurface> surface = SkSurface::MakeRasterN32Premul(width, height);
    SkCanvas* canvas = surface->getCanvas();
    canvas->setMatrix(
        SkMatrix::Concat(SkMatrix::Translate(width / 2.0f, height / 2.0f), SkMatrix::Scale(1, -1)));
    ShapeRendering::PaintInfo info;
    info.canvas = canvas;
    comp->updateRenderTree();
    comp->paint(info);
    return surface;
}

// The unpremultiplied colour at a point of the composition drawn by renderComposition.
inline SkColor colorAt(SkSurface& surface, double x, double y) {
    SkPixmap pixels;
    EXPECT_TRUE(surface.peekPixels(&pixels));
    return pixels.getColor(int(x + surface.width() / 2), int(surface.height() / 2 - y));
}

inline void expectColor(SkColor actual, SkColor expected, int tolerance = 2) {
    for (int shift : {24, 16, 8, 0})
        EXPECT_NEAR(int(actual >> shift & 0xff), int(expected >> shift & 0xff), tolerance)
            << std::hex << actual << " against " << expected;
}

} // namespace orrery::test
