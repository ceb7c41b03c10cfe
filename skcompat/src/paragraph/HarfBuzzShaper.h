#pragma once

#include "include/core/SkFont.h"
#include "include/core/SkPoint.h"
#include "include/core/SkTypes.h"
#include "modules/skparagraph/include/DartTypes.h"

#include <hb.h>

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace skc {

using skia::textlayout::TextRange;

// Glyphs in visual order with the byte offset in the paragraph text where each one's cluster
// begins, the advance of each glyph and the offset at which it is drawn (y down).
struct ShapedGlyphs {
    std::vector<SkGlyphID> glyphs;
    std::vector<uint32_t> clusters;
    std::vector<float> advances;
    std::vector<SkPoint> offsets;
};

// A stretch of text in one script: common and inherited characters join the script around them.
struct ScriptRun {
    TextRange range;
    hb_script_t script;
};

std::vector<ScriptRun> itemizeScripts(std::string_view text, TextRange range);

// A feature switched on or off over a byte range of the paragraph text.
struct ShapingFeature {
    hb_tag_t tag;
    uint32_t value;
    TextRange range;
};

// Shapes text[range] with HarfBuzz in one direction and script; the rest of text[context] is
// seen as surrounding text. HarfBuzz takes the font's advances (linear, at its size) and its
// typeface's variation position.
ShapedGlyphs shapeText(const SkFont& font, std::string_view text, TextRange context, TextRange range,
                       hb_script_t script, bool rightToLeft, std::span<const ShapingFeature> features);

} // namespace skc
