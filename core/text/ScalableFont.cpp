#include "core/text/ScalableFont.h"

#include <utility>

namespace orrery {

SkFont MakeScalableFont(sk_sp<SkTypeface> typeface, float size) {
    SkFont font(std::move(typeface), size);
    font.setHinting(SkFontHinting::kNone);
    font.setSubpixel(true);
    font.setLinearMetrics(true);
    font.setBaselineSnap(false);
    font.setEdging(SkFont::Edging::kAntiAlias);
    return font;
}

} // namespace orrery
