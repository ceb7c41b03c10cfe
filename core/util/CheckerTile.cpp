#include "core/util/CheckerTile.h"

#include "include/core/SkCanvas.h"
#include "include/core/SkImageInfo.h"
#include "include/core/SkPaint.h"
#include "include/core/SkRect.h"
#include "include/core/SkSurface.h"

namespace orrery {

namespace {

// The shift within one tile, from -(size - 1) to 0.
int tileShift(int offset, int size) {
    int shift = offset % size;
    if (shift > 0)
        shift -= size;
    return shift;
}

} // namespace

sk_sp<SkImage> makeBlackWhiteTileImage(num2<int> cell, num2<int> offset) {
    const int width = 2 * cell.x;
    const int height = 2 * cell.y;
    const sk_sp<SkSurface> surface = SkSurface::MakeRaster(SkImageInfo::MakeN32Premul(width, height));
    if (!surface)
        return nullptr;
    SkCanvas* canvas = surface->getCanvas();
    SkPaint white;
    white.setColor(0xFFFFFFFF);
    SkPaint black;
    black.setColor(0xFF000000);
    const int ox = tileShift(offset.x, width);
    const int oy = tileShift(offset.y, height);
    for (int sx = 0; sx < width - ox; sx += cell.x) {
        for (int sy = 0; sy < height - oy; sy += cell.y) {
            const SkRect rect = SkRect::MakeLTRB(float(ox + sx), float(oy + sy), float(ox + sx + cell.x),
                                                 float(oy + sy + cell.y));
            canvas->drawRect(rect, (sx / cell.x) % 2 == (sy / cell.y) % 2 ? white : black);
        }
    }
    return surface->makeImageSnapshot();
}

} // namespace orrery
