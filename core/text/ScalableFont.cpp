#include "core/text/ScalableFont.h"

#include "core/text/TypefaceLookup.h"

#include <utility>

namespace orrery {

sk_sp<SkTypeface> SameOldSameOldTypefaceWhichByTheWayIsLatoRegular() {
    static const sk_sp<SkTypeface> typeface = makeTypeface("Lato", "Regular");
    return typeface;
}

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
