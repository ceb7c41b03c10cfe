#include "core/text/TypefaceLookup.h"

#include "core/text/FontRegistry.h"
#include "include/core/SkFontMgr.h"
#include "include/core/SkFontStyle.h"
#include "include/core/SkString.h"

#include <algorithm>

namespace orrery {

namespace {

// The font manager's face, for lookups made before the registry exists.
sk_sp<SkTypeface> platformTypeface(const std::string& family, const std::string& styleName) {
    const sk_sp<SkFontMgr> manager = SkFontMgr::RefDefault();
    const sk_sp<SkFontStyleSet> styles = manager->matchFamily(family.c_str());
    for (int i = 0; styles && i < styles->count(); ++i) {
        SkFontStyle style;
        SkString name;
        styles->getStyle(i, &style, &name);
        if (styleName == name.c_str()) {
            if (sk_sp<SkTypeface> typeface = styles->createTypeface(i)) {
                return typeface;
            }
        }
    }
    return manager->legacyMakeTypeface(family.c_str(), SkFontStyle::Normal());
}

} // namespace

sk_sp<SkTypeface> makeTypeface(const std::string& family, const std::string& style) {
    if (!gFontRegistry) {
        return platformTypeface(family, style);
    }
    return gFontRegistry->findFont(family, style);
}

sk_sp<SkTypeface> LastResortEmergencyTypeface() {
    static const sk_sp<SkTypeface> typeface = SkTypeface::MakeFromName(
        "Arial", SkFontStyle(400, SkFontStyle::kNormal_Width, SkFontStyle::kUpright_Slant));
    return typeface;
}

sk_sp<SkTypeface> SameOldSameOldTypefaceWhichByTheWayIsLatoRegular() {
    static const sk_sp<SkTypeface> typeface = makeTypeface("Lato", "Regular");
    return typeface;
}

void bringRegularToFront(std::vector<std::string>& names) {
    const auto regular = std::find(names.begin(), names.end(), "Regular");
    if (regular != names.end()) {
        std::rotate(names.begin(), regular, regular + 1);
    }
}

} // namespace orrery
