#pragma once

#include "core/text/RichText.h"
#include "core/text/TextAlignment.h"
#include "include/core/SkFont.h"
#include "include/core/SkPoint.h"
#include "include/core/SkTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orrery {

// Glyphs of one font and direction on one line, in visual order. Positions are glyph origins
// in paragraph coordinates (x from the paragraph's left, y the baseline from its top, y down).
struct ShapedRun {
    SkFont font;
    bool leftToRight = true;
    size_t textStart = 0;
    size_t textEnd = 0;
    std::vector<uint16_t> glyphs;
    std::vector<SkPoint> positions;
    // The next glyph's x minus this glyph's.
    std::vector<double> advances;
    // Byte offset in the paragraph text where each glyph's cluster begins.
    std::vector<uint32_t> clusters;
};

// One line: runs in visual order, its text with trailing white space (an offset equal to
// textEnd lies on the next line), width with trailing white space, and skia's line metrics.
struct ShapedLine {
    std::vector<ShapedRun> runs;
    size_t textStart = 0;
    size_t textEnd = 0;
    double width = 0;
    double height = 0;
    double baseline = 0;
    double ascent = 0;
    double descent = 0;
};

struct ShapedParagraph {
    std::vector<ShapedLine> lines;
    float originX = 0;
    // Document y of the paragraph's top.
    float top = 0;
    double height = 0;
    double firstBaseline = 0;
};

// Shapes one paragraph of rich text at a width (an unbounded width never wraps), its font
// sizes multiplied by scale, through the font registry's collection. Text that is not valid
// UTF-8, like empty text, has no lines and the height of one empty line of the base font.
ShapedParagraph ShapeSkParagraph(const RichText& text, float width, double scale, HAlign align,
                                 float wordSpacing, const char* locale);

} // namespace orrery
