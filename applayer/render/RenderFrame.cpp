#include "applayer/render/RenderFrame.h"

#include "core/nodes/CompNode.h"
#include "core/render/PixmapWriter.h"
#include "core/render/SurfaceProvider.h"
#include "core/render/painting/PaintInfo.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkColor.h"
#include "include/core/SkColorFilter.h"
#include "include/core/SkPaint.h"
#include "include/core/SkPixmap.h"
#include "include/core/SkSurface.h"

namespace orrery {

namespace {

// Draws the composition's current frame onto the cleared canvas.
void paintFrame(CompNode* comp, SkCanvas* canvas) {
    canvas->clear(SK_ColorTRANSPARENT);
    comp->updateRenderTree();
    ShapeRendering::PaintInfo info;
    info.canvas = canvas;
    info.renderQuality = ShapeRendering::Full;
    const bool linear = comp->isLinearGamma();
    if (linear) {
        // The composition blends in linear light; the file holds sRGB.
        SkPaint toSRGB;
        toSRGB.setColorFilter(SkColorFilters::LinearToSRGBGamma());
        canvas->saveLayer(nullptr, &toSRGB);
    }
    comp->paint(info);
    if (linear) {
        canvas->restore();
    }
}

} // namespace

bool renderFrame(CompNode* comp, SurfaceProvider& provider, SkSurface& surface, const SkPixmap& pixmap,
                 PixmapWriter& writer, const std::string& framePath) {
    provider.start();
    paintFrame(comp, surface.getCanvas());
    surface.flushAndSubmit();
    provider.finaliseRender();
    const bool read = surface.readPixels(pixmap, 0, 0);
    provider.end();
    if (!read) {
        return false;
    }
    writer.setFramePath(framePath);
    writer.write(pixmap);
    return !writer.failed();
}

} // namespace orrery
