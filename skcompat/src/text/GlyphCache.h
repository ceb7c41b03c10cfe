#pragma once

#include "include/core/SkFontMetrics.h"
#include "include/core/SkFontTypes.h"
#include "include/core/SkPath.h"
#include "include/core/SkRect.h"

#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>

namespace skc {

// How glyphs are scaled: the text size with its horizontal scale and skew, and the FreeType
// loading options that the font's settings select.
struct ScalerSettings {
    float size = 12;
    float scaleX = 1;
    float skewX = 0;
    SkFontHinting hinting = SkFontHinting::kNone;
    bool linearMetrics = false;
    bool embolden = false;
    bool forceAutoHinting = false;
    bool embeddedBitmaps = false;

    bool operator<(const ScalerSettings& other) const {
        return std::tie(size, scaleX, skewX, hinting, linearMetrics, embolden, forceAutoHinting,
                        embeddedBitmaps) < std::tie(other.size, other.scaleX, other.skewX, other.hinting,
                                                    other.linearMetrics, other.embolden,
                                                    other.forceAutoHinting, other.embeddedBitmaps);
    }
};

struct GlyphMetrics {
    float advance = 0;
    SkRect bounds = SkRect::MakeEmpty();
};

// What one scale of a face has measured so far.
struct Strike {
    std::unordered_map<SkGlyphID, GlyphMetrics> glyphs;
    // No value: the glyph has no outline.
    std::unordered_map<SkGlyphID, std::optional<SkPath>> paths;
    std::optional<SkFontMetrics> fontMetrics;
};

// Measurements of a face kept per scale, so text drawn every frame is not measured again.
// Bounded: a strike forgets its glyphs past kMaxGlyphs, the cache its strikes past kMaxStrikes.
// Not synchronised: the face's lock guards it.
class GlyphCache {
public:
    static constexpr size_t kMaxStrikes = 64;
    static constexpr size_t kMaxGlyphs = 4096;

    Strike& strike(const ScalerSettings& settings);

private:
    std::map<ScalerSettings, Strike> fStrikes;
};

} // namespace skc
