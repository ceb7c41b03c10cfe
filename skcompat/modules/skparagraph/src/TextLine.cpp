#include "modules/skparagraph/include/TextLine.h"

#include "modules/skparagraph/include/ParagraphImpl.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace skia {
namespace textlayout {

namespace {

TextRange intersected(TextRange a, TextRange b) {
    const size_t start = std::max(a.start, b.start);
    return {start, std::max(start, std::min(a.end, b.end))};
}

// Hundredths, as skia reports line widths and heights.
double littleRound(double value) {
    return std::round(value * 100) / 100;
}

} // namespace

TextLine::TextLine(ParagraphImpl* owner, SkVector offset, SkVector advance, TextRange textExcludingSpaces,
                   TextRange text, TextRange textIncludingNewlines, ClusterRange clusters,
                   ClusterRange clustersWithGhosts, SkScalar widthWithSpaces, InternalLineMetrics sizes,
                   std::vector<size_t> runsInVisualOrder, bool hardBreak)
    : fOwner(owner), fOffset(offset), fAdvance(advance), fTextExcludingSpaces(textExcludingSpaces),
      fText(text), fTextIncludingNewlines(textIncludingNewlines), fClusterRange(clusters),
      fGhostClusterRange(clustersWithGhosts), fWidthWithSpaces(widthWithSpaces), fSizes(sizes),
      fRunsInVisualOrder(std::move(runsInVisualOrder)), fHardBreak(hardBreak) {}

TextLine::ClipContext TextLine::measureTextInsideOneRun(TextRange textRange, const Run* run,
                                                        SkScalar runOffsetInLine,
                                                        SkScalar textOffsetInRunInLine) const {
    ClipContext context;
    context.run = run;
    // The run's clusters are in text order; those inside the range have adjacent glyphs.
    const std::span<const Cluster> all = fOwner->clusters();
    const ClusterRange range = run->clusterRange();
    const auto first =
        std::upper_bound(all.begin() + static_cast<std::ptrdiff_t>(range.start),
                         all.begin() + static_cast<std::ptrdiff_t>(range.end), textRange.start,
                         [](size_t at, const Cluster& cluster) { return at < cluster.textRange().end; });
    size_t startPos = run->size();
    size_t endPos = 0;
    for (auto cluster = first; cluster != all.begin() + static_cast<std::ptrdiff_t>(range.end) &&
                               cluster->textRange().start < textRange.end;
         ++cluster) {
        startPos = std::min(startPos, cluster->startPos());
        endPos = std::max(endPos, cluster->endPos());
    }
    if (startPos >= endPos) {
        startPos = endPos = 0;
    }
    context.pos = startPos;
    context.size = endPos - startPos;
    const SkScalar width = run->positionX(endPos) - run->positionX(startPos);
    const SkScalar left = runOffsetInLine + textOffsetInRunInLine;
    context.fTextShift = left - run->positionX(startPos);
    context.clip = SkRect::MakeXYWH(left, 0, width, fAdvance.fY);
    return context;
}

void TextLine::iterateThroughVisualRuns(bool includingGhostSpaces, const RunVisitor& visitor) const {
    const TextRange lineText = includingGhostSpaces ? fTextIncludingNewlines : fTextExcludingSpaces;
    SkScalar width = 0;
    SkScalar runOffset = 0;
    for (size_t runIndex : fRunsInVisualOrder) {
        const Run* run = &fOwner->run(runIndex);
        const TextRange intersection = intersected(run->textRange(), lineText);
        if (intersection.empty()) {
            continue;
        }
        if (!run->leftToRight() && runOffset == 0 && includingGhostSpaces) {
            // A right-to-left run shows the line's trailing white space on its left, before the
            // line's start.
            const TextRange whitespace =
                intersected({fTextExcludingSpaces.end, fTextIncludingNewlines.end}, run->textRange());
            if (whitespace.width() > 0) {
                runOffset -= measureTextInsideOneRun(whitespace, run, 0, 0).clip.width();
            }
        }
        runOffset += width;
        if (!visitor(run, runOffset, intersection, &width)) {
            return;
        }
    }
}

SkScalar TextLine::iterateThroughSingleRunByStyles(TextAdjustment, const Run* run, SkScalar runOffset,
                                                   TextRange textRange, StyleType styleType,
                                                   const RunStyleVisitor& visitor) const {
    // Stretches of the range whose styles agree on the style type, in text order.
    std::vector<std::pair<TextRange, const TextStyle*>> stretches;
    for (const Block& block : fOwner->styles()) {
        const TextRange piece = intersected(block.fRange, textRange);
        if (piece.empty()) {
            continue;
        }
        if (!stretches.empty() && stretches.back().first.end == piece.start &&
            stretches.back().second->matchOneAttribute(styleType, block.fStyle)) {
            stretches.back().first.end = piece.end;
        } else {
            stretches.emplace_back(piece, &block.fStyle);
        }
    }
    if (stretches.empty()) {
        stretches.emplace_back(textRange, &fOwner->paragraphStyle().getTextStyle());
    }
    // Right-to-left runs show their text from the right.
    if (!run->leftToRight()) {
        std::reverse(stretches.begin(), stretches.end());
    }
    SkScalar textOffsetInRun = 0;
    for (const auto& [range, style] : stretches) {
        const ClipContext context = measureTextInsideOneRun(range, run, runOffset, textOffsetInRun);
        visitor(range, *style, context);
        textOffsetInRun += context.clip.width();
    }
    return textOffsetInRun;
}

SkVector TextLine::visualOffset(const ClipContext& context) const {
    return {fOffset.fX + context.fTextShift, fOffset.fY + fAdvance.fY - fSizes.descent()};
}

LineMetrics TextLine::getMetrics() const {
    LineMetrics metrics;
    metrics.fStartIndex = fOwner->getUTF16Index(fTextExcludingSpaces.start);
    metrics.fEndExcludingWhitespaces = fOwner->getUTF16Index(fTextExcludingSpaces.end);
    metrics.fEndIndex = fOwner->getUTF16Index(fText.end);
    metrics.fEndIncludingNewline = fOwner->getUTF16Index(fTextIncludingNewlines.end);
    metrics.fHardBreak = fHardBreak;
    metrics.fAscent = -fSizes.ascent();
    metrics.fDescent = fSizes.descent();
    metrics.fUnscaledAscent = -fSizes.ascent();
    metrics.fHeight = littleRound(fAdvance.fY);
    metrics.fWidth = littleRound(fAdvance.fX);
    metrics.fLeft = fOffset.fX;
    metrics.fBaseline = fOffset.fY + fAdvance.fY - fSizes.descent();
    metrics.fLineNumber = static_cast<size_t>(this - fOwner->lines().data());
    return metrics;
}

} // namespace textlayout
} // namespace skia
