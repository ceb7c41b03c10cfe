#include "core/text/TextDocument.h"

#include "core/text/TextSegmentation.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace orrery {

namespace {

constexpr const char* kLocale = "en";

size_t lineForIndex(const ShapedParagraph& shaped, size_t index, TextAffinity affinity) {
    if (shaped.lines.empty()) {
        return 0;
    }
    size_t k = 0;
    for (const ShapedLine& line : shaped.lines) {
        k += line.textEnd <= index ? 1 : 0;
    }
    k = std::min(k, shaped.lines.size() - 1);
    if (affinity == TextAffinity::Upstream && k > 0 && index == shaped.lines[k - 1].textEnd) {
        --k;
    }
    return k;
}

// The top of line k; line spacing moves only glyphs and paragraph heights.
double lineTop(const ShapedParagraph& shaped, size_t k) {
    double top = shaped.top;
    for (size_t i = 0; i < k; ++i) {
        top += shaped.lines[i].height;
    }
    return top;
}

// The largest glyph x + advance of the first runs of a line; 0 without glyphs.
float rightEdge(const ShapedLine& line, size_t runCount) {
    float edge = 0;
    bool any = false;
    for (size_t r = 0; r < runCount; ++r) {
        const ShapedRun& run = line.runs[r];
        for (size_t g = 0; g < run.glyphs.size(); ++g) {
            const float end = run.positions[g].fX + static_cast<float>(run.advances[g]);
            edge = any ? std::max(edge, end) : end;
            any = true;
        }
    }
    return edge;
}

// The glyphs of the character cluster that begins at `start`: their horizontal extent, and the
// characters they show, each given an equal share (a ligature splits evenly). Right-to-left
// runs share the extent from the right.
struct ClusterCells {
    float left = 0;
    float right = 0;
    size_t characters = 0;
    bool rightToLeft = false;

    float cellWidth() const { return characters > 0 ? (right - left) / static_cast<float>(characters) : 0; }
    // The edges of character h of the cluster.
    std::pair<float, float> cell(size_t h) const {
        const float w = cellWidth();
        return rightToLeft
                   ? std::pair{right - static_cast<float>(h + 1) * w, right - static_cast<float>(h) * w}
                   : std::pair{left + static_cast<float>(h) * w, left + static_cast<float>(h + 1) * w};
    }
};

ClusterCells clusterCells(const std::string& text, const ShapedRun& run, size_t start) {
    const size_t nextCharacter = navigateNextChar(text, start, kLocale);
    ClusterCells cells;
    cells.rightToLeft = !run.leftToRight;
    bool any = false;
    size_t end = run.textEnd;
    for (size_t g = 0; g < run.glyphs.size(); ++g) {
        const size_t cluster = run.clusters[g];
        if (cluster >= nextCharacter) {
            end = std::min(end, cluster);
        }
        if (cluster < start || cluster >= std::max(nextCharacter, start + 1)) {
            continue;
        }
        const float x = run.positions[g].fX;
        const float x1 = x + static_cast<float>(run.advances[g]);
        cells.left = any ? std::min(cells.left, x) : x;
        cells.right = any ? std::max(cells.right, x1) : x1;
        any = true;
    }
    for (size_t at = start; at < end; at = navigateNextChar(text, at, kLocale)) {
        ++cells.characters;
        if (navigateNextChar(text, at, kLocale) <= at) {
            break;
        }
    }
    return cells;
}

// The start of the cluster holding index: the largest cluster offset at or before it.
std::optional<size_t> clusterStartAt(const ShapedRun& run, size_t index) {
    std::optional<size_t> start;
    for (uint32_t cluster : run.clusters) {
        if (cluster <= index && (!start || cluster > *start)) {
            start = cluster;
        }
    }
    return start;
}

} // namespace

TextPosition TextDocument::fixupPosition(TextPosition& position) const {
    if (paragraphs.empty()) {
        position = {0, 0, TextAffinity::Downstream};
        return position;
    }
    if (position.paragraph < paragraphs.size()) {
        position.index = alignClosestChar(paragraphs[position.paragraph].text.text, position.index, kLocale);
    } else {
        position.paragraph = paragraphs.size() - 1;
        position.index = paragraphs.back().text.text.size();
    }
    return position;
}

TextPosition TextDocument::endPosition() const {
    if (paragraphs.empty()) {
        return {};
    }
    return {paragraphs.back().text.text.size(), paragraphs.size() - 1, TextAffinity::Downstream};
}

size_t TextDocument::positionToTextIndex(TextPosition position) const {
    fixupPosition(position);
    size_t offset = 0;
    for (size_t i = 0; i < position.paragraph && i < paragraphs.size(); ++i) {
        offset += paragraphs[i].text.text.size() + 1;
    }
    return offset + position.index;
}

TextPosition TextDocument::textIndexToPosition(size_t index) const {
    size_t start = 0;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        const size_t end = start + paragraphs[i].text.text.size();
        if (end >= index) {
            return {index - start, i, TextAffinity::Downstream};
        }
        start = end + 1;
    }
    return endPosition();
}

SkRect TextDocument::getCursorPos(const RichText& text, ShapedParagraph& shaped, size_t index,
                                  TextAffinity affinity) const {
    double left = 0;
    double width = 1;
    double top = shaped.top;
    double bottom = top + shaped.height;
    if (text.text.empty() || shaped.lines.empty()) {
        if (!autoWidth) {
            switch (text.paragraphStyle(0).horizontalAlignment) {
            case HAlign::Left:
                break;
            case HAlign::Right:
                left = boxWidth - 10;
                break;
            default:
                left = boxWidth * 0.5;
                break;
            }
        }
        width = 10;
    } else {
        const size_t k = lineForIndex(shaped, index, affinity);
        const ShapedLine& line = shaped.lines[k];
        top = lineTop(shaped, k);
        bottom = top + line.height;
        size_t r = 0;
        while (r < line.runs.size() && line.runs[r].textEnd <= index) {
            ++r;
        }
        if (r == line.runs.size()) {
            left = rightEdge(line, line.runs.size());
            width = k + 1 < shaped.lines.size() ? 1 : 10;
        } else if (const auto start = clusterStartAt(line.runs[r], index);
                   !start || line.runs[r].glyphs.empty()) {
            left = rightEdge(line, r);
        } else {
            const ClusterCells cells = clusterCells(text.text, line.runs[r], *start);
            size_t before = 0;
            for (size_t at = *start; at < index && before < cells.characters;
                 at = navigateNextChar(text.text, at, kLocale)) {
                ++before;
            }
            const auto [cellLeft, cellRight] =
                cells.cell(std::min(before, cells.characters > 0 ? cells.characters - 1 : 0));
            left = cellLeft;
            width = cellRight - cellLeft;
        }
    }
    if (!(width > 0)) {
        width = 1;
    }
    double right = left + width;
    if (!autoWidth && right > boxWidth) {
        right = boxWidth;
        left = std::min(left, boxWidth - 1);
    }
    return SkRect::MakeLTRB(static_cast<float>(left), static_cast<float>(-bottom), static_cast<float>(right),
                            static_cast<float>(-top));
}

SkRect TextDocument::getGlyphRect(TextPosition position) const {
    reshapeAll();
    fixupPosition(position);
    Paragraph& paragraph = paragraphs[position.paragraph];
    return getCursorPos(paragraph.text, paragraph.shaped, position.index, position.affinity);
}

SkRect TextDocument::getCaretRect(TextPosition position) const {
    SkRect rect = getGlyphRect(position);
    if (rect.fLeft < rect.fRight && rect.fTop < rect.fBottom) {
        rect.fRight = rect.fLeft + 1;
    }
    return rect;
}

size_t TextDocument::hitTestLine(size_t paragraph, size_t lineIndex, float x) const {
    const ShapedParagraph& shaped = paragraphs[paragraph].shaped;
    const std::string& text = paragraphs[paragraph].text.text;
    if (shaped.lines.empty()) {
        return 0;
    }
    if (lineIndex >= shaped.lines.size()) {
        return text.size();
    }
    const ShapedLine& line = shaped.lines[lineIndex];
    for (const ShapedRun& run : line.runs) {
        for (size_t g = 0; g < run.glyphs.size(); ++g) {
            if (run.positions[g].fX + static_cast<float>(run.advances[g]) < x) {
                continue;
            }
            const size_t start = alignClosestChar(text, run.clusters[g], kLocale);
            const ClusterCells cells = clusterCells(text, run, start);
            // The nearest character boundary inside the cluster.
            size_t result = start;
            for (size_t k = 0; k < cells.characters; ++k) {
                const auto [cellLeft, cellRight] = cells.cell(k);
                const float middle = (cellLeft + cellRight) * 0.5f;
                if (cells.rightToLeft ? x > middle : x < middle) {
                    break;
                }
                result = navigateNextChar(text, result, kLocale);
            }
            return result;
        }
    }
    return line.textEnd;
}

TextPosition TextDocument::hitTestLineAt(size_t paragraph, size_t line, float x) const {
    const size_t index = hitTestLine(paragraph, line, x);
    const auto& lines = paragraphs[paragraph].shaped.lines;
    const bool atEnd = line < lines.size() && index == lines[line].textEnd;
    return {index, paragraph, atEnd ? TextAffinity::Upstream : TextAffinity::Downstream};
}

TextPosition TextDocument::getPosition(SkPoint point) const {
    reshapeAll();
    for (size_t p = 0; p < paragraphs.size(); ++p) {
        const ShapedParagraph& shaped = paragraphs[p].shaped;
        if (point.fY > shaped.top + shaped.height) {
            continue;
        }
        double bottom = shaped.top;
        for (size_t k = 0; k < shaped.lines.size(); ++k) {
            bottom += shaped.lines[k].height;
            if (point.fY <= bottom) {
                return hitTestLineAt(p, k, point.fX - shaped.originX);
            }
        }
        return {paragraphs[p].text.text.size(), p, TextAffinity::Downstream};
    }
    // Below the text: the fix-up makes this the end of the document.
    return {std::numeric_limits<size_t>::max(), std::numeric_limits<size_t>::max(), TextAffinity::Downstream};
}

TextPosition TextDocument::getNext(TextNavigation move, TextPosition position) const {
    if (paragraphs.empty()) {
        return {};
    }
    fixupPosition(position);
    const size_t p = position.paragraph;
    const size_t i = position.index;
    const std::string& text = paragraphs[p].text.text;
    const ShapedParagraph& shaped = paragraphs[p].shaped;
    const auto at = [](size_t index, size_t paragraph) {
        return TextPosition{index, paragraph, TextAffinity::Downstream};
    };
    const auto caretX = [&] {
        return getCursorPos(paragraphs[p].text, paragraphs[p].shaped, i, position.affinity).fLeft;
    };
    switch (move) {
    case TextNavigation::NextCharacter:
        if (i < text.size()) {
            return at(navigateNextChar(text, i, kLocale), p);
        }
        return p + 1 < paragraphs.size() ? at(0, p + 1) : position;
    case TextNavigation::PreviousCharacter:
        if (i > 0) {
            return at(navigatePrevChar(text, i, kLocale), p);
        }
        return p > 0 ? at(paragraphs[p - 1].text.text.size(), p - 1) : position;
    case TextNavigation::NextWord:
        return i == text.size() ? getNext(TextNavigation::NextCharacter, position)
                                : at(navigateNextWord(text, i, kLocale), p);
    case TextNavigation::PreviousWord:
        return i > 0 ? at(navigatePrevWord(text, i, kLocale), p)
                     : getNext(TextNavigation::PreviousCharacter, position);
    case TextNavigation::NextLine: {
        const float x = caretX();
        const size_t k = lineForIndex(shaped, i, position.affinity) + 1;
        if (k < shaped.lines.size()) {
            return hitTestLineAt(p, k, x);
        }
        if (p + 1 < paragraphs.size()) {
            return paragraphs[p + 1].shaped.lines.empty() ? at(0, p + 1) : hitTestLineAt(p + 1, 0, x);
        }
        return at(text.size(), p);
    }
    case TextNavigation::PreviousLine: {
        const float x = caretX();
        const size_t k = lineForIndex(shaped, i, position.affinity);
        if (k > 0) {
            return hitTestLineAt(p, k - 1, x);
        }
        if (p == 0) {
            return at(0, 0);
        }
        const auto& previous = paragraphs[p - 1].shaped.lines;
        return previous.empty() ? at(0, p - 1) : hitTestLineAt(p - 1, previous.size() - 1, x);
    }
    case TextNavigation::LineStart: {
        const size_t k = lineForIndex(shaped, i, position.affinity);
        return at(k > 0 ? shaped.lines[k - 1].textEnd : 0, p);
    }
    case TextNavigation::LineEnd: {
        const size_t k = lineForIndex(shaped, i, position.affinity);
        return {shaped.lines.empty() ? text.size() : shaped.lines[k].textEnd, p, TextAffinity::Upstream};
    }
    case TextNavigation::ParagraphStart:
        return at(0, p);
    case TextNavigation::ParagraphEnd:
        return at(text.size(), p);
    case TextNavigation::DocumentStart:
        return at(0, 0);
    case TextNavigation::DocumentEnd:
        return at(paragraphs.back().text.text.size(), paragraphs.size() - 1);
    }
    return position;
}

TextPosition TextDocument::getNextOnBackspace(TextPosition position) const {
    fixupPosition(position);
    if (position.index == 0) {
        return position.paragraph > 0 ? getNext(TextNavigation::PreviousCharacter, position) : TextPosition{};
    }
    const std::string& text = paragraphs[position.paragraph].text.text;
    const TextPosition previous = getNext(TextNavigation::PreviousCharacter, position);
    const size_t graphemeEnd = navigateNextChar(text, previous.index, kLocale);
    const auto codePoints =
        std::count_if(text.begin() + static_cast<std::ptrdiff_t>(previous.index),
                      text.begin() + static_cast<std::ptrdiff_t>(graphemeEnd),
                      [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    if (codePoints <= 1) {
        return previous;
    }
    // A grapheme of several code points goes one code point at a time.
    size_t start = position.index - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
        --start;
    }
    return {start, position.paragraph, TextAffinity::Downstream};
}

std::pair<TextPosition, TextPosition> TextDocument::getWordFromPosition(const TextPosition& position) const {
    TextPosition fixed = position;
    fixupPosition(fixed);
    const std::string& text = paragraphs[fixed.paragraph].text.text;
    const size_t i = fixed.index;
    const auto at = [&](size_t index) {
        return TextPosition{index, fixed.paragraph, TextAffinity::Downstream};
    };
    if (i == text.size()) {
        return {at(prevWordBoundary(text, i, kLocale)), fixed};
    }
    if (i == 0) {
        return {fixed, at(nextWordBoundary(text, 0, kLocale))};
    }
    if (beginsWithAlnum(std::string_view(text).substr(i))) {
        const size_t end = nextWordBoundary(text, i, kLocale);
        return {at(prevWordBoundary(text, end, kLocale)), at(end)};
    }
    const size_t start = prevWordBoundary(text, i, kLocale);
    return {at(start), at(nextWordBoundary(text, start, kLocale))};
}

std::vector<SkRect> TextDocument::getSelectionRects(TextPosition from, TextPosition to) const {
    fixupPosition(from);
    fixupPosition(to);
    if (to < from) {
        std::swap(from, to);
    }
    std::vector<SkRect> rects;
    TextPosition at{from.index, from.paragraph, TextAffinity::Downstream};
    while (at < to) {
        rects.push_back(getGlyphRect(at));
        const TextPosition next = getNext(TextNavigation::NextCharacter, at);
        if (!(at < next)) {
            break;
        }
        at = next;
    }
    return rects;
}

} // namespace orrery
