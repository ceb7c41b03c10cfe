#include "src/paragraph/LineBreaker.h"

#include <cmath>

namespace skc {

using skia::textlayout::Cluster;

bool exceedsWidth(SkScalar width, SkScalar maxWidth) {
    const float magnitude = std::fabs(width);
    float rounded;
    if (magnitude < 10000) {
        rounded = std::floor(width * 100 + 0.5f) * (1.0f / 100);
    } else if (magnitude < 100000) {
        rounded = std::floor(width * 10 + 0.5f) * (1.0f / 10);
    } else {
        rounded = std::floor(width);
    }
    return rounded > maxWidth;
}

namespace {

// The clusters of a word that fill a line: the end of its last grapheme that fits, or when
// none fits and the line has nothing else, its first grapheme.
size_t splitWord(std::span<const Cluster> clusters, size_t wordStart, size_t fitEnd, bool lineIsEmpty) {
    size_t split = wordStart;
    for (size_t k = wordStart; k < fitEnd; ++k) {
        if (clusters[k].isGraphemeBreak()) {
            split = k + 1;
        }
    }
    if (split == wordStart && lineIsEmpty) {
        while (split < clusters.size() && !clusters[split++].isGraphemeBreak()) {
        }
    }
    return split;
}

} // namespace

std::vector<LineBreak> breakLines(std::span<const Cluster> clusters, SkScalar maxWidth) {
    std::vector<LineBreak> lines;
    const size_t count = clusters.size();
    size_t start = 0;
    while (start < count) {
        // Whole words on the line so far, and the word being added.
        size_t wordsEnd = start;
        SkScalar wordsWidth = 0;
        size_t wordStart = start;
        SkScalar wordWidth = 0;
        bool overflow = false;
        bool tooLongWord = false;
        bool hardBreak = false;
        size_t fitEnd = start;
        size_t i = start;
        for (; i < count; ++i) {
            const Cluster& cluster = clusters[i];
            if (!cluster.isHardBreak() && exceedsWidth(wordsWidth + wordWidth + cluster.width(), maxWidth)) {
                if (cluster.isWhitespaceBreak()) {
                    // White space never wraps: it ends the word and hangs past the line.
                    wordsWidth += wordWidth + cluster.width();
                    wordsEnd = wordStart = i + 1;
                    wordWidth = 0;
                    continue;
                }
                SkScalar wordLength = wordWidth;
                for (size_t further = i; further < count; ++further) {
                    const Cluster& next = clusters[further];
                    if (next.isSoftBreak() || next.isHardBreak() || next.isWhitespaceBreak()) {
                        break;
                    }
                    wordLength += next.width();
                }
                if (wordLength > maxWidth && (i - wordStart > 1 || wordsEnd == start)) {
                    tooLongWord = true;
                }
                fitEnd = i;
                if (cluster.width() > maxWidth) {
                    tooLongWord = true;
                    fitEnd = i + 1;
                }
                overflow = true;
                break;
            }
            wordWidth += cluster.width();
            if (cluster.isSoftBreak() || cluster.isWhitespaceBreak() || cluster.isHardBreak()) {
                wordsWidth += wordWidth;
                wordsEnd = wordStart = i + 1;
                wordWidth = 0;
            }
            if (cluster.isHardBreak()) {
                hardBreak = true;
                break;
            }
        }

        size_t end = wordsEnd;
        if (!overflow) {
            end = hardBreak ? wordsEnd : count;
        } else if (tooLongWord || wordsEnd == start) {
            const size_t split = splitWord(clusters, wordStart, fitEnd, wordsEnd == start);
            end = split > wordStart ? split : wordsEnd;
        }
        if (end == start) {
            end = start + 1;
        }
        // White space after the last word hangs on this line.
        while (!hardBreak && end < count && clusters[end].isWhitespaceBreak()) {
            hardBreak = clusters[end].isHardBreak();
            ++end;
        }
        size_t trimmedEnd = end;
        while (trimmedEnd > start && clusters[trimmedEnd - 1].isWhitespaceBreak()) {
            --trimmedEnd;
        }
        LineBreak line{start, trimmedEnd, end, 0, 0, hardBreak};
        for (size_t k = start; k < end; ++k) {
            if (k < trimmedEnd) {
                line.width += clusters[k].width();
            }
            line.widthWithSpaces += clusters[k].width();
        }
        lines.push_back(line);
        start = end;
    }
    return lines;
}

} // namespace skc
