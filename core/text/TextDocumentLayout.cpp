#include "core/text/TextDocument.h"

#include "core/text/TextSegmentation.h"
#include "include/core/SkFontMetrics.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orrery {

namespace {

// Halving stops here: a text that fits at no scale would otherwise be shaped about a thousand
// times before the scale reached 0.
constexpr double kSmallestAutoScale = 1.0 / 1024;
constexpr int kBisectionTries = 9;

// Words joined by a non-breaking hyphen count as one.
std::string withoutNonBreakingHyphens(std::string text) {
    for (size_t at = text.find("\xE2\x80\x91"); at != std::string::npos;
         at = text.find("\xE2\x80\x91", at + 1)) {
        text.replace(at, 3, "Q");
    }
    return text;
}

// The rich text with no letter spacing after its last character, so that spacing does not
// widen a line that nothing follows.
RichText withoutTrailingSpacing(const RichText& text) {
    RichText copy = text;
    if (text.text.empty()) {
        return copy;
    }
    size_t last = text.text.size() - 1;
    while (last > 0 && (static_cast<unsigned char>(text.text[last]) & 0xC0) == 0x80) {
        --last;
    }
    copy.setLetterSpacing(last, text.text.size(), 0);
    return copy;
}

} // namespace

void TextDocument::reshapeText() const {
    reshapeAll();
}

void TextDocument::shapePass(double scale) const {
    for (Paragraph& paragraph : paragraphs) {
        if (paragraph.clean) {
            continue;
        }
        const ParagraphStyle& style = paragraph.text.paragraphStyle(0);
        const float wordSpacing = static_cast<float>(textStyle.wordSpacing);
        if (autoWidth) {
            paragraph.shaped = ShapeSkParagraph(withoutTrailingSpacing(paragraph.text),
                                                static_cast<float>(std::numeric_limits<double>::max()), scale,
                                                HAlign::Left, wordSpacing, "en");
        } else {
            paragraph.shaped = ShapeSkParagraph(paragraph.text, static_cast<float>(boxWidth), scale,
                                                style.horizontalAlignment, wordSpacing, "en");
        }
        // Line spacing is extra distance in font-size units between lines.
        const double spacing = style.lineSpacing * scale;
        auto& lines = paragraph.shaped.lines;
        for (size_t i = 0; i < lines.size(); ++i) {
            for (ShapedRun& run : lines[i].runs) {
                for (SkPoint& position : run.positions) {
                    position.fY += static_cast<float>(i * spacing);
                }
            }
        }
        if (!lines.empty()) {
            paragraph.shaped.height += static_cast<double>(lines.size() - 1) * spacing;
        }
        paragraph.clean = true;
    }
    double y = 0;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        ShapedParagraph& shaped = paragraphs[i].shaped;
        shaped.originX = 0;
        shaped.top = static_cast<float>(y);
        y += shaped.height;
        if (i + 1 < paragraphs.size()) {
            y += paragraphs[i].text.paragraphStyle(0).lineSpacing * scale;
        }
    }
    contentHeight = y;
}

bool TextDocument::wordBreakTest() const {
    if (allowWordBreaks) {
        return false;
    }
    for (const Paragraph& paragraph : paragraphs) {
        const std::string& text = paragraph.text.text;
        size_t lineWords = 0;
        for (const ShapedLine& line : paragraph.shaped.lines) {
            const size_t start = std::min(line.textStart, text.size());
            const size_t end = std::min(std::max(line.textEnd, start), text.size());
            lineWords += countWords(withoutNonBreakingHyphens(text.substr(start, end - start)), "en");
        }
        if (lineWords != countWords(withoutNonBreakingHyphens(text), "en")) {
            return true;
        }
    }
    return false;
}

bool TextDocument::fits() const {
    return contentHeight <= boxHeight && !wordBreakTest();
}

double TextDocument::bisectScale(double fits, double overflows) const {
    double tried = fits;
    bool lastFitted = false;
    for (int i = 0; i < kBisectionTries; ++i) {
        tried = overflows * 0.5 + fits * 0.5;
        markAllDirty();
        shapePass(tried);
        // A try that overflows the height needs no word-break test.
        lastFitted = !(contentHeight > boxHeight) && !wordBreakTest();
        (lastFitted ? fits : overflows) = tried;
    }
    if (lastFitted) {
        return tried;
    }
    markAllDirty();
    shapePass(fits);
    return fits;
}

void TextDocument::reshapeAll() const {
    if (!dirty) {
        return;
    }
    markAllDirty();
    shapePass(autoScale ? autoScaleFactor : 1.0);
    if (autoScale) {
        const double start = autoScaleFactor;
        const bool broken = wordBreakTest();
        double factor = start;
        if (!broken && boxHeight > contentHeight) {
            // Room to spare: grow towards the natural size.
            markAllDirty();
            shapePass(1.0);
            factor = fits() ? 1.0 : bisectScale(start, 1.0);
        } else if (broken || contentHeight > boxHeight) {
            // Halve until the height fits, then until no word breaks, then refine upwards.
            double scale = start;
            const auto halveWhile = [&](auto overflows) {
                while (overflows() && scale * 0.5 >= kSmallestAutoScale) {
                    scale *= 0.5;
                    markAllDirty();
                    shapePass(scale);
                }
            };
            halveWhile([&] { return contentHeight > boxHeight; });
            halveWhile([&] { return wordBreakTest(); });
            factor = bisectScale(scale, start);
        }
        autoScaleFactor = factor;
    }
    updateLayout();
    dirty = false;
}

void TextDocument::updateLayout() const {
    contentLeft = 0;
    contentWidth = 0;
    double rightEdge = 0;
    for (Paragraph& paragraph : paragraphs) {
        const HAlign align = paragraph.text.paragraphStyle(0).horizontalAlignment;
        for (ShapedLine& line : paragraph.shaped.lines) {
            if (textStyle.forceMonospace) {
                float x = 0;
                float smallest = std::numeric_limits<float>::max();
                float largest = std::numeric_limits<float>::lowest();
                for (ShapedRun& run : line.runs) {
                    SkFontMetrics metrics;
                    run.font.getMetrics(&metrics);
                    const float cell =
                        static_cast<float>(metrics.fMaxCharWidth * textStyle.monospaceMultiplier);
                    for (size_t g = 0; g < run.positions.size(); ++g) {
                        const float advance = static_cast<float>(run.advances[g]);
                        run.positions[g].fX = x + std::max(cell - advance, 0.0f) * 0.5f;
                        x += cell;
                        smallest = std::min(smallest, run.positions[g].fX);
                        largest = std::max(largest, run.positions[g].fX + advance);
                    }
                }
                if (smallest <= largest) {
                    line.width = largest - smallest;
                }
            }
            if (autoWidth) {
                const double shift = align == HAlign::Right    ? -line.width
                                     : align == HAlign::Centre ? -line.width * 0.5
                                                               : 0;
                if (shift != 0) {
                    for (ShapedRun& run : line.runs) {
                        for (SkPoint& position : run.positions) {
                            position.fX += static_cast<float>(shift);
                        }
                    }
                }
                contentLeft = std::min(contentLeft, shift);
                rightEdge = std::max(rightEdge, line.width + shift);
                contentWidth = std::max(contentWidth, rightEdge - contentLeft);
            } else {
                contentWidth = std::max(contentWidth, line.width);
            }
        }
    }
    firstBaseline = paragraphs.empty() ? 0 : paragraphs.front().shaped.firstBaseline;
    const double base = getAutoHeight() ? 0 : std::max(boxHeight, contentHeight);
    double offset = 0;
    switch (verticalAlignment) {
    case VAlign::Top:
        break;
    case VAlign::Middle:
        offset = base * 0.5 - contentHeight * 0.5;
        break;
    case VAlign::Bottom:
        offset = base - contentHeight;
        break;
    case VAlign::Baseline:
        offset = -firstBaseline;
        break;
    }
    if (offset != 0) {
        for (Paragraph& paragraph : paragraphs) {
            paragraph.shaped.top += static_cast<float>(offset);
        }
    }
}

orrery::Rect TextDocument::getTextBox() const {
    reshapeAll();
    const double width = autoWidth ? contentWidth : std::max(contentWidth, boxWidth);
    double height = 0;
    double top = 0;
    if (getAutoHeight()) {
        height = contentHeight;
        switch (verticalAlignment) {
        case VAlign::Top:
            break;
        case VAlign::Middle:
            top = std::trunc(contentHeight * 0.5);
            break;
        case VAlign::Bottom:
            top = std::trunc(contentHeight);
            break;
        case VAlign::Baseline:
            top = std::trunc(firstBaseline);
            break;
        }
    } else {
        height = std::max(boxHeight, contentHeight);
    }
    return orrery::Rect({contentLeft, top}, {width, -height});
}

} // namespace orrery
