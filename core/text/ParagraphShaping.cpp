#include "core/text/ParagraphShaping.h"

#include "core/text/FontRegistry.h"
#include "core/text/TypefaceAxes.h"
#include "include/core/SkFontMetrics.h"
#include "include/core/SkFontMgr.h"
#include "include/core/SkString.h"
#include "modules/skparagraph/include/FontCollection.h"
#include "modules/skparagraph/include/ParagraphBuilder.h"
#include "modules/skparagraph/include/ParagraphImpl.h"

#include <utf8cpp/utf8.h>

#include <cmath>
#include <iterator>

namespace orrery {

namespace {

namespace tl = skia::textlayout;

// The registry's collection; before there is a registry, one over the platform fonts.
sk_sp<tl::FontCollection> shapingFonts() {
    if (gFontRegistry) {
        return gFontRegistry->fontCollection();
    }
    static const sk_sp<tl::FontCollection> platform = [] {
        auto collection = sk_make_sp<tl::FontCollection>();
        collection->setDefaultFontManager(SkFontMgr::RefDefault());
        return collection;
    }();
    return platform;
}

tl::TextAlign skiaAlign(HAlign align) {
    switch (align) {
    case HAlign::Centre:
        return tl::TextAlign::kCenter;
    case HAlign::Right:
        return tl::TextAlign::kRight;
    case HAlign::Left:
        break;
    }
    return tl::TextAlign::kLeft;
}

// The text style of a run as the override rule resolves it: the family and style of its
// font's typeface, its variation when it sits off the defaults, its size scaled.
tl::TextStyle runStyle(const tl::TextStyle& defaults, const RichTextStyle& run, const RichTextStyle& base,
                       double scale) {
    tl::TextStyle style = defaults;
    const double spacing = run.letterSpacingOverride ? run.letterSpacing : base.letterSpacing;
    if (spacing != 0) {
        style.setLetterSpacing(static_cast<float>(spacing));
    }
    const SkFont& font = run.fontOverride ? run.fontData.font : base.fontData.font;
    const double size =
        (run.fontSizeOverride ? run.fontData.font.getSize() : base.fontData.font.getSize()) * scale;
    SkString family("Lato");
    if (const SkTypeface* typeface = font.getTypeface()) {
        typeface->getFamilyName(&family);
        style.setFontStyle(typeface->fontStyle());
    }
    style.setFontFamilies({family});
    std::vector<AxisValue> coordinates;
    if (fontHasVariation(coordinates, font)) {
        style.setFontArguments(SkFontArguments().setVariationDesignPosition(
            {coordinates.data(), static_cast<int>(coordinates.size())}));
    }
    style.setFontSize(static_cast<float>(size));
    return style;
}

ShapedLine copyLine(tl::TextLine& line) {
    ShapedLine shaped;
    line.iterateThroughVisualRuns(true, [&](const tl::Run* run, SkScalar runOffset, tl::TextRange textRange,
                                            SkScalar* width) {
        if (run->placeholderStyle() != nullptr) {
            *width = run->advance().fX;
            return true;
        }
        *width = line.iterateThroughSingleRunByStyles(
            tl::TextLine::GlyphCluster, run, runOffset, textRange, tl::StyleType::kForeground,
            [&](tl::TextRange pieceRange, const tl::TextStyle&, const tl::TextLine::ClipContext& context) {
                ShapedRun piece;
                piece.font = run->font();
                piece.leftToRight = run->leftToRight();
                piece.textStart = pieceRange.start;
                piece.textEnd = pieceRange.end;
                piece.glyphs.resize(context.size);
                piece.positions.resize(context.size);
                run->copyTo(piece.glyphs.data(), piece.positions.data(), context.pos, context.size);
                const SkVector offset = line.visualOffset(context);
                for (size_t i = 0; i < context.size; ++i) {
                    piece.positions[i] += offset;
                    piece.advances.push_back(run->positionX(context.pos + i + 1) -
                                             run->positionX(context.pos + i));
                    piece.clusters.push_back(static_cast<uint32_t>(run->globalClusterIndex(context.pos + i)));
                }
                shaped.runs.push_back(std::move(piece));
            });
        return true;
    });
    const tl::LineMetrics metrics = line.getMetrics();
    shaped.textStart = line.text().start;
    shaped.textEnd = line.text().end;
    // The line's advance, any ellipsis, then the white space hanging past it.
    const double advance = line.width() + (line.ellipsis() ? line.ellipsis()->advance().fX : 0);
    shaped.width = advance + (line.widthWithSpaces() - advance);
    shaped.height = metrics.fHeight;
    shaped.baseline = metrics.fBaseline;
    shaped.ascent = metrics.fAscent;
    shaped.descent = metrics.fDescent;
    return shaped;
}

} // namespace

ShapedParagraph ShapeSkParagraph(const RichText& text, float width, double scale, HAlign align,
                                 float wordSpacing, const char*) {
    ShapedParagraph shaped;
    if (utf8::is_valid(text.text.begin(), text.text.end())) {
        tl::TextStyle defaults;
        if (wordSpacing != 0) {
            defaults.setWordSpacing(wordSpacing);
        }
        tl::ParagraphStyle paragraphStyle;
        paragraphStyle.setTextAlign(skiaAlign(align));
        paragraphStyle.setTextStyle(defaults);
        auto builder = tl::ParagraphBuilder::make(paragraphStyle, shapingFonts());
        const auto& entries = text.styleRuns.entries;
        for (auto run = entries.begin(); run != entries.end(); ++run) {
            const size_t start = static_cast<size_t>(run->first);
            const size_t end =
                static_cast<size_t>(std::min<uint64_t>(text.styleRuns.runEnd(run), text.text.size()));
            if (start >= end) {
                continue;
            }
            if (!run->second) {
                builder->addText(text.text.data() + start, end - start);
                continue;
            }
            builder->pushStyle(runStyle(defaults, *run->second, text.baseStyle, scale));
            builder->addText(text.text.data() + start, end - start);
            builder->pop();
        }
        auto paragraph = builder->Build();
        paragraph->layout(width);
        for (tl::TextLine& line : static_cast<tl::ParagraphImpl&>(*paragraph).lines()) {
            shaped.lines.push_back(copyLine(line));
            shaped.height += line.height();
        }
    }
    if (!shaped.lines.empty()) {
        shaped.firstBaseline = shaped.lines.front().baseline;
        return shaped;
    }
    // No lines: one empty line of the base font, which shrinks with the scale but never grows.
    SkFont font = text.baseStyle.fontData.font;
    if (scale < 1) {
        font = font.makeWithSize(static_cast<float>(font.getSize() * scale));
    }
    SkFontMetrics metrics;
    shaped.height = std::round(font.getMetrics(&metrics));
    shaped.firstBaseline = shaped.height - metrics.fDescent;
    return shaped;
}

} // namespace orrery
