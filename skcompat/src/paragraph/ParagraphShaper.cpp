#include "src/paragraph/ParagraphShaper.h"

#include "include/core/SkTypeface.h"
#include "src/base/SkUTF.h"
#include "src/paragraph/HarfBuzzShaper.h"

#include <algorithm>
#include <deque>
#include <set>
#include <utility>

namespace skc {

using skia::textlayout::Block;
using skia::textlayout::FontCollection;
using skia::textlayout::Run;
using skia::textlayout::StyleType;
using skia::textlayout::TextStyle;

namespace {

// Glyphs of one font over a text range, positions relative to the first glyph.
struct PieceOfRun {
    SkFont font;
    uint8_t level;
    TextRange range;
    std::vector<SkGlyphID> glyphs;
    std::vector<uint32_t> clusters;
    std::vector<SkPoint> positions;
    std::vector<SkPoint> offsets;
};

// The font a style shapes with: anti-aliased, lightly hinted (so advances stay linear), with
// subpixel positions; a face lighter or more upright than asked for is emboldened or slanted.
SkFont makeFont(sk_sp<SkTypeface> typeface, const TextStyle& style) {
    const SkFontStyle wanted = style.getFontStyle();
    const SkFontStyle have = typeface ? typeface->fontStyle() : SkFontStyle();
    SkFont font(std::move(typeface), style.getFontSize());
    font.setEdging(SkFont::Edging::kAntiAlias);
    font.setHinting(SkFontHinting::kSlight);
    font.setSubpixel(true);
    font.setEmbolden(wanted.weight() >= SkFontStyle::kSemiBold_Weight &&
                     wanted.weight() - have.weight() >= 200);
    const bool fakeItalic =
        wanted.slant() == SkFontStyle::kItalic_Slant && have.slant() != SkFontStyle::kItalic_Slant;
    font.setSkewX(fakeItalic ? -0.25f : 0.0f);
    return font;
}

// One bidi level and font setting over a range: finds fonts for all of it.
class BlockShaper {
public:
    BlockShaper(std::string_view text, const TextAnalysis& analysis, uint8_t level, TextRange range,
                const TextStyle& style, std::vector<ShapingFeature> features, std::vector<PieceOfRun>& out)
        : fText(text), fAnalysis(analysis), fLevel(level), fRange(range), fStyle(style),
          fFeatures(std::move(features)), fOut(out) {}

    void shape(FontCollection& fonts) {
        fUnresolved.push_back(fRange);
        const std::vector<sk_sp<SkTypeface>> typefaces =
            fonts.findTypefaces(fStyle.getFontFamilies(), fStyle.getFontStyle(), fStyle.getFontArguments());
        for (const sk_sp<SkTypeface>& typeface : typefaces) {
            if (fUnresolved.empty()) {
                return;
            }
            shapeUnresolvedWith(typeface, false);
        }
        std::vector<TextRange> hopeless;
        while (!fUnresolved.empty()) {
            if (!resolveWithFallback(fonts)) {
                hopeless.push_back(fUnresolved.front());
                fUnresolved.pop_front();
            }
        }
        // Nothing has glyphs for these: they show the first face's missing-glyph boxes.
        fUnresolved.assign(hopeless.begin(), hopeless.end());
        shapeUnresolvedWith(typefaces.empty() ? nullptr : typefaces.front(), true);
    }

private:
    // Tries fallback faces for the characters of the first unresolved range, each face once,
    // until one of them gives glyphs to some unresolved text.
    bool resolveWithFallback(FontCollection& fonts) {
        const TextRange range = fUnresolved.front();
        std::set<SkUnichar> triedCharacters;
        std::set<SkTypefaceID> triedFaces;
        const char* at = fText.data() + range.start;
        const char* end = fText.data() + range.end;
        while (at < end) {
            const SkUnichar character = SkUTF::NextUTF8(&at, end);
            if (!triedCharacters.insert(character).second) {
                continue;
            }
            sk_sp<SkTypeface> typeface = fonts.defaultFallback(character, fStyle.getFontStyle(), SkString());
            if (!typeface || !triedFaces.insert(typeface->uniqueID()).second) {
                continue;
            }
            if (fStyle.getFontArguments()) {
                typeface = fStyle.getFontArguments()->CloneTypeface(typeface);
            }
            if (shapeUnresolvedWith(typeface, false)) {
                return true;
            }
        }
        return false;
    }

    // Shapes every unresolved range with the face, keeping what gets glyphs (everything when
    // asked to) and leaving the rest unresolved. True when anything got glyphs.
    bool shapeUnresolvedWith(const sk_sp<SkTypeface>& typeface, bool keepAll) {
        const SkFont font = makeFont(typeface, fStyle);
        std::deque<TextRange> ranges;
        ranges.swap(fUnresolved);
        bool resolved = false;
        for (const TextRange& range : ranges) {
            for (const ScriptRun& scriptRun : itemizeScripts(fText, range)) {
                const ShapedGlyphs shaped = shapeText(font, fText, range, scriptRun.range, scriptRun.script,
                                                      fLevel % 2 == 1, fFeatures);
                resolved |= sortOut(font, shaped, scriptRun.range, keepAll);
            }
        }
        std::sort(fUnresolved.begin(), fUnresolved.end(),
                  [](const TextRange& a, const TextRange& b) { return a.start < b.start; });
        std::deque<TextRange> merged;
        for (const TextRange& range : fUnresolved) {
            if (!merged.empty() && merged.back().end == range.start) {
                merged.back().end = range.end;
            } else {
                merged.push_back(range);
            }
        }
        fUnresolved.swap(merged);
        return resolved;
    }

    // Splits shaped glyphs into stretches of clusters that have glyphs (or are control
    // characters, which need none) and stretches that do not.
    bool sortOut(const SkFont& font, const ShapedGlyphs& shaped, TextRange range, bool keepAll) {
        const size_t count = shaped.glyphs.size();
        std::vector<SkPoint> positions(count + 1, {0, 0});
        for (size_t i = 0; i < count; ++i) {
            positions[i + 1] = {positions[i].fX + shaped.advances[i], 0};
        }
        bool resolvedAny = false;
        size_t stretchStart = 0;
        bool stretchResolved = false;
        TextRange stretchText;
        const bool rtl = fLevel % 2 == 1;
        const auto finish = [&](size_t stretchEnd) {
            if (stretchEnd == stretchStart) {
                return;
            }
            if (stretchResolved || keepAll) {
                emit(font, shaped, positions, stretchStart, stretchEnd, stretchText);
                resolvedAny |= stretchResolved;
            } else {
                fUnresolved.push_back(stretchText);
            }
        };
        for (size_t i = 0; i < count;) {
            // One cluster: glyphs that share its text offset.
            size_t next = i + 1;
            while (next < count && shaped.clusters[next] == shaped.clusters[i]) {
                ++next;
            }
            const size_t clusterStart = shaped.clusters[i];
            size_t clusterEnd = range.end;
            if (!rtl && next < count) {
                clusterEnd = shaped.clusters[next];
            } else if (rtl && i > 0) {
                clusterEnd = shaped.clusters[i - 1];
            }
            const bool resolved =
                shaped.glyphs[i] != 0 || fAnalysis.has(clusterStart, TextAnalysis::kControl);
            if (i == 0 || resolved != stretchResolved) {
                finish(i);
                stretchStart = i;
                stretchResolved = resolved;
                stretchText = {clusterStart, clusterEnd};
            } else {
                stretchText = {std::min(stretchText.start, clusterStart),
                               std::max(stretchText.end, clusterEnd)};
            }
            i = next;
        }
        finish(count);
        return resolvedAny;
    }

    void emit(const SkFont& font, const ShapedGlyphs& shaped, const std::vector<SkPoint>& positions,
              size_t start, size_t end, TextRange text) {
        PieceOfRun piece{font, fLevel, text, {}, {}, {}, {}};
        const float zero = positions[start].fX;
        for (size_t i = start; i < end; ++i) {
            piece.glyphs.push_back(shaped.glyphs[i]);
            piece.clusters.push_back(shaped.clusters[i]);
            piece.positions.push_back({positions[i].fX - zero, 0});
            piece.offsets.push_back(shaped.offsets[i]);
        }
        piece.positions.push_back({positions[end].fX - zero, 0});
        piece.offsets.push_back({0, 0});
        fOut.push_back(std::move(piece));
    }

    std::string_view fText;
    const TextAnalysis& fAnalysis;
    uint8_t fLevel;
    TextRange fRange;
    const TextStyle& fStyle;
    std::vector<ShapingFeature> fFeatures;
    std::vector<PieceOfRun>& fOut;
    std::deque<TextRange> fUnresolved;
};

} // namespace

std::vector<Run> shapeParagraph(std::string_view text, const TextAnalysis& analysis,
                                std::span<const Block> blocks, FontCollection& fonts) {
    std::vector<PieceOfRun> pieces;
    for (size_t regionStart = 0; regionStart < text.size();) {
        // A bidi region: bytes of one embedding level.
        const uint8_t level = analysis.bidiLevels[regionStart];
        size_t regionEnd = regionStart + 1;
        while (regionEnd < text.size() && analysis.bidiLevels[regionEnd] == level) {
            ++regionEnd;
        }
        // Style blocks that shape alike are shaped together; letter-spaced text keeps its
        // letters apart, so it takes no standard ligatures.
        const Block* combined = nullptr;
        TextRange combinedRange;
        std::vector<ShapingFeature> features;
        const auto flush = [&] {
            if (combined) {
                BlockShaper(text, analysis, level, combinedRange, combined->fStyle, std::move(features),
                            pieces)
                    .shape(fonts);
            }
            features.clear();
        };
        for (const Block& block : blocks) {
            const TextRange range(std::max(block.fRange.start, regionStart),
                                  std::min(block.fRange.end, regionEnd));
            if (range.start >= range.end) {
                continue;
            }
            if (!combined || !combined->fStyle.matchOneAttribute(StyleType::kFont, block.fStyle)) {
                flush();
                combined = &block;
                combinedRange = range;
            } else {
                combinedRange.end = range.end;
            }
            if (block.fStyle.getLetterSpacing() > 0) {
                features.push_back({HB_TAG('l', 'i', 'g', 'a'), 0, range});
            }
        }
        flush();
        regionStart = regionEnd;
    }

    std::sort(pieces.begin(), pieces.end(),
              [](const PieceOfRun& a, const PieceOfRun& b) { return a.range.start < b.range.start; });
    std::vector<Run> runs;
    runs.reserve(pieces.size());
    for (PieceOfRun& piece : pieces) {
        std::vector<uint32_t> clusters;
        clusters.reserve(piece.clusters.size() + 1);
        for (uint32_t cluster : piece.clusters) {
            clusters.push_back(static_cast<uint32_t>(cluster - piece.range.start));
        }
        clusters.push_back(piece.level % 2 == 0 ? static_cast<uint32_t>(piece.range.width()) : 0);
        runs.emplace_back(piece.font, piece.level, runs.size(), piece.range, std::move(piece.glyphs),
                          std::move(piece.positions), std::move(piece.offsets), std::move(clusters));
    }
    return runs;
}

} // namespace skc
