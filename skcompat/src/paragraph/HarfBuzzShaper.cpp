#include "src/paragraph/HarfBuzzShaper.h"

#include "include/core/SkRect.h"
#include "include/core/SkTypeface.h"
#include "src/base/SkUTF.h"
#include "src/paragraph/HarfBuzzFontCache.h"

#include <algorithm>
#include <cmath>

namespace skc {

std::vector<ScriptRun> itemizeScripts(std::string_view text, TextRange range) {
    std::vector<ScriptRun> runs;
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    const char* at = text.data() + range.start;
    const char* end = text.data() + range.end;
    while (at < end) {
        const char* runStart = at;
        hb_script_t script = hb_unicode_script(unicode, SkUTF::NextUTF8(&at, end));
        while (at < end) {
            const char* previous = at;
            const hb_script_t next = hb_unicode_script(unicode, SkUTF::NextUTF8(&at, end));
            if (next == script) {
                continue;
            }
            if (script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_COMMON) {
                script = next;
            } else if (next != HB_SCRIPT_INHERITED && next != HB_SCRIPT_COMMON) {
                at = previous;
                break;
            }
        }
        if (script == HB_SCRIPT_INHERITED) {
            script = HB_SCRIPT_COMMON;
        }
        runs.push_back(
            {{static_cast<size_t>(runStart - text.data()), static_cast<size_t>(at - text.data())}, script});
    }
    return runs;
}

ShapedGlyphs shapeText(const SkFont& font, std::string_view text, TextRange context, TextRange range,
                       hb_script_t script, bool rightToLeft, std::span<const ShapingFeature> features) {
    ShapedGlyphs shaped;
    const std::shared_ptr<HarfBuzzFont> hbFont = HarfBuzzFontCache::Get().font(font);
    if (!hbFont) {
        // No font data: one missing glyph per character, taking no room.
        const char* at = text.data() + range.start;
        const char* end = text.data() + range.end;
        while (at < end) {
            shaped.clusters.push_back(static_cast<uint32_t>(at - text.data()));
            SkUTF::NextUTF8(&at, end);
        }
        if (rightToLeft) {
            std::reverse(shaped.clusters.begin(), shaped.clusters.end());
        }
        shaped.glyphs.assign(shaped.clusters.size(), 0);
        shaped.advances.assign(shaped.clusters.size(), 0.0f);
        shaped.offsets.assign(shaped.clusters.size(), {0, 0});
        return shaped;
    }
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, script);
    hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
    hb_buffer_add_utf8(buffer, text.data() + context.start, static_cast<int>(context.width()),
                       static_cast<unsigned>(range.start - context.start), static_cast<int>(range.width()));

    std::vector<hb_feature_t> hbFeatures;
    for (const ShapingFeature& feature : features) {
        if (feature.range.end <= range.start || feature.range.start >= range.end) {
            continue;
        }
        hbFeatures.push_back(
            {feature.tag, feature.value,
             static_cast<unsigned>(std::max(feature.range.start, range.start) - context.start),
             static_cast<unsigned>(std::min(feature.range.end, range.end) - context.start)});
    }
    hb_shape(hbFont->font(), buffer, hbFeatures.data(), static_cast<unsigned>(hbFeatures.size()));

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    // HarfBuzz works in units of 1/65536 of a pixel, at the scale the font's size rounds to.
    const double unit = hbFont->unit();
    shaped.glyphs.reserve(count);
    shaped.clusters.reserve(count);
    shaped.advances.reserve(count);
    shaped.offsets.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        shaped.glyphs.push_back(static_cast<SkGlyphID>(infos[i].codepoint));
        shaped.clusters.push_back(static_cast<uint32_t>(infos[i].cluster + context.start));
        shaped.advances.push_back(static_cast<float>(positions[i].x_advance * unit));
        shaped.offsets.push_back({static_cast<float>(positions[i].x_offset * unit),
                                  static_cast<float>(-(positions[i].y_offset * unit))});
    }
    hb_buffer_destroy(buffer);
    return shaped;
}

} // namespace skc
