#include "modules/skparagraph/include/Run.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace skia {
namespace textlayout {

void InternalLineMetrics::add(const InternalLineMetrics& other) {
    if (other.fEmpty) {
        return;
    }
    if (fEmpty) {
        *this = other;
        return;
    }
    fAscent = std::min(fAscent, other.fAscent);
    fDescent = std::max(fDescent, other.fDescent);
    fLeading = std::max(fLeading, other.fLeading);
}

SkScalar InternalLineMetrics::height() const {
    return static_cast<SkScalar>(std::round(static_cast<double>(fDescent) - fAscent + fLeading));
}

Run::Run(const SkFont& font, uint8_t bidiLevel, size_t index, TextRange textRange,
         std::vector<SkGlyphID> glyphs, std::vector<SkPoint> positions, std::vector<SkPoint> offsets,
         std::vector<uint32_t> clusterIndexes)
    : fFont(font), fFontMetrics(), fBidiLevel(bidiLevel), fIndex(index), fTextRange(textRange),
      fClusterRange(0, 0), fGlyphs(std::move(glyphs)), fPositions(std::move(positions)),
      fOffsets(std::move(offsets)), fClusterIndexes(std::move(clusterIndexes)) {
    fFont.getMetrics(&fFontMetrics);
}

SkVector Run::advance() const {
    return {fPositions.back().fX - fPositions.front().fX,
            fFontMetrics.fDescent - fFontMetrics.fAscent + fFontMetrics.fLeading};
}

void Run::copyTo(SkGlyphID glyphs[], SkPoint positions[], size_t pos, size_t size) const {
    for (size_t i = 0; i < size; ++i) {
        glyphs[i] = fGlyphs[pos + i];
        positions[i] = fPositions[pos + i] + fOffsets[pos + i];
    }
}

} // namespace textlayout
} // namespace skia
