#include "include/utils/SkTextUtils.h"

#include "include/core/SkFont.h"
#include "include/core/SkMatrix.h"
#include "include/core/SkPath.h"

#include <vector>

void SkTextUtils::GetPath(const void* text, size_t length, SkTextEncoding encoding, SkScalar x, SkScalar y,
                          const SkFont& font, SkPath* path) {
    path->reset();
    const int count = font.countText(text, length, encoding);
    if (count <= 0) {
        return;
    }
    std::vector<SkGlyphID> glyphs(count);
    font.textToGlyphs(text, length, encoding, glyphs.data(), count);
    std::vector<SkPoint> positions(count);
    font.getPos(glyphs.data(), count, positions.data(), {x, y});

    struct Placement {
        SkPath* destination;
        const SkPoint* position;
    } placement{path, positions.data()};
    font.getPaths(
        glyphs.data(), count,
        [](const SkPath* outline, const SkMatrix& mx, void* context) {
            auto* placement = static_cast<Placement*>(context);
            if (outline) {
                SkMatrix m(mx);
                m.postTranslate(placement->position->fX, placement->position->fY);
                placement->destination->addPath(*outline, m);
            }
            placement->position += 1;
        },
        &placement);
}
