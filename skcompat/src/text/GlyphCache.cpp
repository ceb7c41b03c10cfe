#include "src/text/GlyphCache.h"

namespace skc {

Strike& GlyphCache::strike(const ScalerSettings& settings) {
    if (fStrikes.size() >= kMaxStrikes && fStrikes.find(settings) == fStrikes.end()) {
        fStrikes.clear();
    }
    Strike& strike = fStrikes[settings];
    if (strike.glyphs.size() >= kMaxGlyphs) {
        strike.glyphs.clear();
    }
    if (strike.paths.size() >= kMaxGlyphs) {
        strike.paths.clear();
    }
    return strike;
}

} // namespace skc
