#include "core/text/TypefaceLookup.h"

#include "include/core/SkFontMgr.h"
#include "include/core/SkFontStyle.h"
#include "include/core/SkString.h"

namespace orrery {

sk_sp<SkTypeface> makeTypeface(const std::string& family, const std::string& styleName) {
    const sk_sp<SkFontMgr> manager = SkFontMgr::RefDefault();
    const sk_sp<SkFontStyleSet> styles = manager->matchFamily(family.c_str());
    for (int i = 0; styles && i < styles->count(); ++i) {
        SkFontStyle style;
        SkString name;
        styles->getStyle(i, &style, &name);
        if (styleName == name.c_str()) {
            if (sk_sp<SkTypeface> typeface = styles->createTypeface(i))
                return typeface;
        }
    }
    return manager->legacyMakeTypeface(family.c_str(), SkFontStyle::Normal());
}

} // namespace orrery
