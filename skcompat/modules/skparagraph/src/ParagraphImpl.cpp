#include "modules/skparagraph/include/ParagraphImpl.h"

#include "include/core/SkFontMetrics.h"
#include "src/paragraph/LineBreaker.h"
#include "src/paragraph/ParagraphShaper.h"
#include "src/paragraph/TextAnalysis.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace skia {
namespace textlayout {

namespace {

// Visual order of runs from their bidi levels: from the highest level down to the lowest odd
// one, every stretch of runs at that level or higher is reversed.
std::vector<size_t> visualOrder(const std::vector<size_t>& runs, const std::vector<uint8_t>& levels) {
    std::vector<size_t> order(runs.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    if (levels.empty()) {
        return runs;
    }
    uint8_t highest = *std::max_element(levels.begin(), levels.end());
    uint8_t lowestOdd = 255;
    for (uint8_t level : levels) {
        if (level % 2 == 1) {
            lowestOdd = std::min(lowestOdd, level);
        }
    }
    for (uint8_t level = highest; level >= lowestOdd && level > 0; --level) {
        for (size_t i = 0; i < order.size();) {
            if (levels[order[i]] < level) {
                ++i;
                continue;
            }
            size_t end = i;
            while (end < order.size() && levels[order[end]] >= level) {
                ++end;
            }
            std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i),
                         order.begin() + static_cast<std::ptrdiff_t>(end));
            i = end;
        }
    }
    std::vector<size_t> visual;
    visual.reserve(order.size());
    for (size_t index : order) {
        visual.push_back(runs[index]);
    }
    return visual;
}

} // namespace

ParagraphImpl::ParagraphImpl(const SkString& text, ParagraphStyle style, std::vector<Block> blocks,
                             sk_sp<FontCollection> fonts)
    : fText(text.c_str(), text.size()), fParagraphStyle(std::move(style)), fTextStyles(std::move(blocks)),
      fFontCollection(std::move(fonts)) {}

ParagraphImpl::~ParagraphImpl() = default;

size_t ParagraphImpl::getUTF16Index(size_t index) const {
    if (fUTF16Index.empty()) {
        return 0;
    }
    return fUTF16Index[std::min(index, fUTF16Index.size() - 1)];
}

void ParagraphImpl::layout(SkScalar width) {
    if (!fShaped) {
        shape();
    }
    breakLines(width);
    formatLines(width);
}

void ParagraphImpl::getLineMetrics(std::vector<LineMetrics>& metrics) {
    metrics.clear();
    for (const TextLine& line : fLines) {
        metrics.push_back(line.getMetrics());
    }
}

void ParagraphImpl::shape() {
    fShaped = true;
    fUTF16Index.assign(1, 0);
    skc::TextAnalysis analysis;
    if (fText.empty() || !fFontCollection || !skc::analyzeText(fText, &analysis)) {
        return;
    }
    fUTF16Index = analysis.utf16Index;
    fRuns = skc::shapeParagraph(fText, analysis, fTextStyles, *fFontCollection);
    buildClusterTable(analysis.flags);
    applySpacing();
}

void ParagraphImpl::buildClusterTable(const std::vector<uint8_t>& flags) {
    using skc::TextAnalysis;
    const auto add = [&](Run& run, size_t startPos, size_t endPos, TextRange text) {
        Cluster cluster(run.index(), startPos, endPos, text);
        cluster.fWhitespace = text.width() > 0;
        for (size_t byte = text.start; byte < text.end; ++byte) {
            if ((flags[byte] & TextAnalysis::kCodePointStart) && !(flags[byte] & TextAnalysis::kWhitespace)) {
                cluster.fWhitespace = false;
            }
        }
        cluster.fSoftBreak = flags[text.end] & TextAnalysis::kSoftLineBreakBefore;
        cluster.fHardBreak = flags[text.end] & TextAnalysis::kHardLineBreakBefore;
        cluster.fGraphemeBreak = (flags[text.end] & TextAnalysis::kGraphemeStart) || text.end == fText.size();
        fClusters.push_back(cluster);
    };
    for (Run& run : fRuns) {
        const size_t first = fClusters.size();
        const size_t count = run.size();
        // Clusters in text order: glyph order for left-to-right runs, reversed otherwise.
        if (run.leftToRight()) {
            for (size_t glyph = 0; glyph < count;) {
                size_t end = glyph + 1;
                while (end < count && run.fClusterIndexes[end] == run.fClusterIndexes[glyph]) {
                    ++end;
                }
                const size_t textEnd = end < count ? run.globalClusterIndex(end) : run.textRange().end;
                add(run, glyph, end, {run.globalClusterIndex(glyph), textEnd});
                glyph = end;
            }
        } else {
            for (size_t glyph = count; glyph > 0;) {
                size_t start = glyph - 1;
                while (start > 0 && run.fClusterIndexes[start - 1] == run.fClusterIndexes[glyph - 1]) {
                    --start;
                }
                const size_t textEnd = start > 0 ? run.globalClusterIndex(start - 1) : run.textRange().end;
                add(run, start, glyph, {run.globalClusterIndex(start), textEnd});
                glyph = start;
            }
        }
        run.fClusterRange = {first, fClusters.size()};
    }
}

void ParagraphImpl::applySpacing() {
    const auto styleAt = [this](size_t index) -> const TextStyle& {
        const auto block = std::upper_bound(fTextStyles.begin(), fTextStyles.end(), index,
                                            [](size_t at, const Block& b) { return at < b.fRange.end; });
        return block == fTextStyles.end() ? fParagraphStyle.getTextStyle() : block->fStyle;
    };
    for (Run& run : fRuns) {
        const ClusterRange range = run.fClusterRange;
        // Clusters in glyph order, each moved by the spacing added before it.
        SkScalar shift = 0;
        bool soFarWhitespacesOnly = true;
        bool wordSpacingPending = false;
        for (size_t n = 0; n < range.width(); ++n) {
            Cluster& cluster = fClusters[run.leftToRight() ? range.start + n : range.end - 1 - n];
            for (size_t glyph = cluster.fStart; glyph < cluster.fEnd; ++glyph) {
                run.fPositions[glyph].fX += shift;
            }
            const TextStyle& style = styleAt(cluster.fTextRange.start);
            if (style.getWordSpacing() != 0) {
                if (cluster.fWhitespace && cluster.fSoftBreak) {
                    wordSpacingPending |= !soFarWhitespacesOnly;
                } else if (wordSpacingPending) {
                    // The space before a word widens, moving the word.
                    for (size_t glyph = cluster.fStart; glyph < cluster.fEnd; ++glyph) {
                        run.fPositions[glyph].fX += style.getWordSpacing();
                    }
                    shift += style.getWordSpacing();
                    wordSpacingPending = false;
                }
            }
            if (style.getLetterSpacing() != 0) {
                // Every glyph of the cluster is followed by the spacing.
                SkScalar spacing = 0;
                for (size_t glyph = cluster.fStart; glyph < cluster.fEnd; ++glyph) {
                    run.fPositions[glyph].fX += spacing;
                    spacing += style.getLetterSpacing();
                }
                shift += spacing;
                cluster.fHalfLetterSpacing = style.getLetterSpacing() / 2;
            }
            soFarWhitespacesOnly &= cluster.fWhitespace;
        }
        run.fPositions.back().fX += shift;
        for (size_t index = range.start; index < range.end; ++index) {
            Cluster& cluster = fClusters[index];
            cluster.fWidth = run.fPositions[cluster.fEnd].fX - run.fPositions[cluster.fStart].fX;
        }
    }
}

void ParagraphImpl::breakLines(SkScalar maxWidth) {
    fLines.clear();
    fHeight = 0;
    if (fClusters.empty()) {
        fHeight = emptyHeight();
        return;
    }
    SkScalar top = 0;
    for (const skc::LineBreak& line : skc::breakLines(fClusters, maxWidth)) {
        InternalLineMetrics sizes;
        std::vector<size_t> runs;
        std::vector<uint8_t> levels;
        for (size_t index = line.start; index < line.end; ++index) {
            const size_t runIndex = fClusters[index].runIndex();
            if (runs.empty() || runs.back() != runIndex) {
                runs.push_back(runIndex);
                levels.push_back(fRuns[runIndex].getBidiLevel());
                sizes.add(fRuns[runIndex].metrics());
            }
        }
        const size_t textStart = fClusters[line.start].textRange().start;
        const TextRange trimmed(textStart, line.trimmedEnd > line.start
                                               ? fClusters[line.trimmedEnd - 1].textRange().end
                                               : textStart);
        const Cluster& last = fClusters[line.end - 1];
        const TextRange withNewlines(textStart, last.textRange().end);
        const TextRange text(textStart, line.hardBreak ? last.textRange().start : last.textRange().end);
        const SkScalar height = sizes.height();
        fLines.emplace_back(this, SkVector{0, top}, SkVector{line.width, height}, trimmed, text, withNewlines,
                            ClusterRange(line.start, line.trimmedEnd), ClusterRange(line.start, line.end),
                            line.widthWithSpaces, sizes, visualOrder(runs, levels),
                            line.hardBreak || line.end == fClusters.size());
        top += height;
    }
    fHeight = top;
}

void ParagraphImpl::formatLines(SkScalar maxWidth) {
    const TextAlign align = fParagraphStyle.getTextAlign();
    // Lines cannot be centred or right-aligned in an unbounded width.
    if (!std::isfinite(maxWidth) && align != TextAlign::kLeft) {
        fLines.clear();
    }
    for (TextLine& line : fLines) {
        const SkScalar delta = maxWidth - line.width();
        SkScalar shift = fClusters[line.fClusterRange.start].getHalfLetterSpacing();
        if (delta > 0 && align == TextAlign::kRight) {
            shift = delta;
        } else if (delta > 0 && align == TextAlign::kCenter) {
            shift = delta / 2;
        }
        line.fOffset.fX = shift;
    }
}

SkScalar ParagraphImpl::emptyHeight() const {
    if (!fFontCollection) {
        return 0;
    }
    const TextStyle& style = fParagraphStyle.getTextStyle();
    const auto typefaces = fFontCollection->findTypefaces(style.getFontFamilies(), style.getFontStyle(),
                                                          style.getFontArguments());
    SkFontMetrics metrics;
    SkFont(typefaces.empty() ? nullptr : typefaces.front(), style.getFontSize()).getMetrics(&metrics);
    return InternalLineMetrics(metrics.fAscent, metrics.fDescent, metrics.fLeading).height();
}

} // namespace textlayout
} // namespace skia
