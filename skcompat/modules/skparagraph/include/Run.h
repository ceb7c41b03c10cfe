#pragma once

#include "include/core/SkFont.h"
#include "include/core/SkFontMetrics.h"
#include "include/core/SkPoint.h"
#include "include/core/SkScalar.h"
#include "include/core/SkTypes.h"
#include "modules/skparagraph/include/DartTypes.h"
#include "modules/skparagraph/include/TextStyle.h"

#include <cstdint>
#include <vector>

namespace skia {
namespace textlayout {

class ParagraphImpl;
using ClusterRange = SkRange<size_t>;

// The vertical extent of a run or of the runs of a line, with skia's signs: ascent negative,
// descent positive. A line's height is rounded to whole units.
class InternalLineMetrics {
public:
    InternalLineMetrics() = default;
    InternalLineMetrics(SkScalar ascent, SkScalar descent, SkScalar leading)
        : fAscent(ascent), fDescent(descent), fLeading(leading), fEmpty(false) {}

    void add(const InternalLineMetrics& other);

    SkScalar ascent() const { return fAscent; }
    SkScalar descent() const { return fDescent; }
    SkScalar leading() const { return fLeading; }
    SkScalar height() const;
    // Where glyphs are painted, from the line's top.
    SkScalar baseline() const { return fLeading / 2 - fAscent; }

private:
    SkScalar fAscent = 0;
    SkScalar fDescent = 0;
    SkScalar fLeading = 0;
    bool fEmpty = true;
};

// Glyphs shaped in one font, one direction and one script, in visual order. Positions are
// relative to the run's start and have one entry past the last glyph; cluster indexes are byte
// offsets from the run's cluster start, also with one entry past the last glyph.
class Run {
public:
    Run(const SkFont& font, uint8_t bidiLevel, size_t index, TextRange textRange,
        std::vector<SkGlyphID> glyphs, std::vector<SkPoint> positions, std::vector<SkPoint> offsets,
        std::vector<uint32_t> clusterIndexes);

    size_t size() const { return fGlyphs.size(); }
    size_t index() const { return fIndex; }
    const SkFont& font() const { return fFont; }
    uint8_t getBidiLevel() const { return fBidiLevel; }
    bool leftToRight() const { return fBidiLevel % 2 == 0; }
    TextRange textRange() const { return fTextRange; }
    ClusterRange clusterRange() const { return fClusterRange; }

    // Width of the glyphs (spacing included) and the font's line height.
    SkVector advance() const;
    SkScalar positionX(size_t pos) const { return fPositions[pos].fX; }

    size_t globalClusterIndex(size_t pos) const { return fTextRange.start + fClusterIndexes[pos]; }

    // Runs of this subset are all text.
    const PlaceholderStyle* placeholderStyle() const { return nullptr; }

    // Glyphs [pos, pos + size) with their positions (glyph offsets applied).
    void copyTo(SkGlyphID glyphs[], SkPoint positions[], size_t pos, size_t size) const;

    SkScalar ascent() const { return fFontMetrics.fAscent; }
    SkScalar descent() const { return fFontMetrics.fDescent; }
    SkScalar leading() const { return fFontMetrics.fLeading; }
    // What the run needs of a line: the font's leading shared out above and below.
    InternalLineMetrics metrics() const { return {ascent() - leading() / 2, descent() + leading() / 2, 0}; }

private:
    friend class ParagraphImpl;

    SkFont fFont;
    SkFontMetrics fFontMetrics;
    uint8_t fBidiLevel;
    size_t fIndex;
    TextRange fTextRange;
    ClusterRange fClusterRange;
    std::vector<SkGlyphID> fGlyphs;
    std::vector<SkPoint> fPositions;
    std::vector<SkPoint> fOffsets;
    std::vector<uint32_t> fClusterIndexes;
};

// The glyphs of one glyph cluster and the text they stand for: the smallest piece a line can
// hold. Flags tell what follows the cluster's text.
class Cluster {
public:
    Cluster(size_t runIndex, size_t startPos, size_t endPos, TextRange textRange)
        : fRunIndex(runIndex), fStart(startPos), fEnd(endPos), fTextRange(textRange) {}

    size_t runIndex() const { return fRunIndex; }
    size_t startPos() const { return fStart; }
    size_t endPos() const { return fEnd; }
    TextRange textRange() const { return fTextRange; }
    SkScalar width() const { return fWidth; }

    // All of the text is white space.
    bool isWhitespaceBreak() const { return fWhitespace; }
    // A line may break after the cluster.
    bool isSoftBreak() const { return fSoftBreak; }
    // A line must break after the cluster.
    bool isHardBreak() const { return fHardBreak; }
    // The cluster ends a grapheme, so a word may be split after it.
    bool isGraphemeBreak() const { return fGraphemeBreak; }
    SkScalar getHalfLetterSpacing() const { return fHalfLetterSpacing; }

private:
    friend class ParagraphImpl;

    size_t fRunIndex;
    size_t fStart;
    size_t fEnd;
    TextRange fTextRange;
    SkScalar fWidth = 0;
    SkScalar fHalfLetterSpacing = 0;
    bool fWhitespace = false;
    bool fSoftBreak = false;
    bool fHardBreak = false;
    bool fGraphemeBreak = false;
};

} // namespace textlayout
} // namespace skia
