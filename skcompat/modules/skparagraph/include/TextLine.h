#pragma once

#include "include/core/SkPoint.h"
#include "include/core/SkRect.h"
#include "include/core/SkScalar.h"
#include "modules/skparagraph/include/DartTypes.h"
#include "modules/skparagraph/include/Metrics.h"
#include "modules/skparagraph/include/Run.h"
#include "modules/skparagraph/include/TextStyle.h"

#include <functional>
#include <vector>

namespace skia {
namespace textlayout {

class ParagraphImpl;

// One laid-out line of a paragraph: its text with and without trailing white space (which
// hangs past the line's width), its runs in visual order and its place in the paragraph.
class TextLine {
public:
    // The glyphs of a run that show a piece of text, and how far to move the run's positions to
    // put them in the line.
    struct ClipContext {
        const Run* run = nullptr;
        size_t pos = 0;
        size_t size = 0;
        SkScalar fTextShift = 0;
        SkRect clip = SkRect::MakeEmpty();
        SkScalar fExcludedTrailingSpaces = 0;
        bool clippingNeeded = false;
    };

    // Pieces of text are measured by whole glyph clusters.
    enum TextAdjustment {
        GlyphCluster = 0x01,
    };

    using RunVisitor =
        std::function<bool(const Run* run, SkScalar runOffset, TextRange textRange, SkScalar* width)>;
    using RunStyleVisitor =
        std::function<void(TextRange textRange, const TextStyle& style, const ClipContext& context)>;

    TextLine(ParagraphImpl* owner, SkVector offset, SkVector advance, TextRange textExcludingSpaces,
             TextRange text, TextRange textIncludingNewlines, ClusterRange clusters,
             ClusterRange clustersWithGhosts, SkScalar widthWithSpaces, InternalLineMetrics sizes,
             std::vector<size_t> runsInVisualOrder, bool hardBreak);

    TextRange trimmedText() const { return fTextExcludingSpaces; }
    TextRange text() const { return fText; }
    TextRange textWithNewlines() const { return fTextIncludingNewlines; }
    ClusterRange clusters() const { return fClusterRange; }

    // The line's top-left corner in the paragraph, its alignment included.
    SkVector offset() const { return fOffset; }
    // Width without trailing white space.
    SkScalar width() const { return fAdvance.fX; }
    SkScalar widthWithSpaces() const { return fWidthWithSpaces; }
    SkScalar height() const { return fAdvance.fY; }
    // Lines are never shortened with an ellipsis here.
    const Run* ellipsis() const { return nullptr; }
    SkScalar baseline() const { return fSizes.baseline(); }

    // Calls the visitor for every run that shows text of the line, left to right, with where the
    // run starts in the line; the visitor reports the width it took. Trailing white space is
    // visited only when asked for.
    void iterateThroughVisualRuns(bool includingGhostSpaces, const RunVisitor& visitor) const;

    // Calls the visitor for each stretch of the run's text in the range whose styles agree on
    // the style type; returns the width of the range.
    SkScalar iterateThroughSingleRunByStyles(TextAdjustment textAdjustment, const Run* run,
                                             SkScalar runOffset, TextRange textRange, StyleType styleType,
                                             const RunStyleVisitor& visitor) const;

    // What to add to the run positions of a clip context to place its glyphs in the paragraph:
    // x to the line, y to the line's baseline as getMetrics reports it.
    SkVector visualOffset(const ClipContext& context) const;

    LineMetrics getMetrics() const;

private:
    friend class ParagraphImpl;

    ClipContext measureTextInsideOneRun(TextRange textRange, const Run* run, SkScalar runOffsetInLine,
                                        SkScalar textOffsetInRunInLine) const;

    ParagraphImpl* fOwner;
    SkVector fOffset;
    SkVector fAdvance;
    TextRange fTextExcludingSpaces;
    TextRange fText;
    TextRange fTextIncludingNewlines;
    ClusterRange fClusterRange;
    ClusterRange fGhostClusterRange;
    SkScalar fWidthWithSpaces;
    InternalLineMetrics fSizes;
    std::vector<size_t> fRunsInVisualOrder;
    bool fHardBreak;
};

} // namespace textlayout
} // namespace skia
