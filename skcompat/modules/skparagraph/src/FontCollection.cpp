#include "modules/skparagraph/include/FontCollection.h"

#include <algorithm>
#include <utility>

namespace skia {
namespace textlayout {

namespace {

int styleKey(SkFontStyle style) {
    return style.weight() | style.width() << 16 | style.slant() << 24;
}

// Asked when none of a style's families is known, before the default manager's default face.
const char* const kDefaultFamily = "sans-serif";

} // namespace

FontCollection::FontCollection() = default;

void FontCollection::setAssetFontManager(sk_sp<SkFontMgr> fontManager) {
    std::lock_guard lock(fMutex);
    fAssetFontManager = std::move(fontManager);
}

void FontCollection::setDefaultFontManager(sk_sp<SkFontMgr> fontManager) {
    std::lock_guard lock(fMutex);
    fDefaultFontManager = std::move(fontManager);
    fDefaultMatches.clear();
    fFallbacks.clear();
}

sk_sp<SkTypeface> FontCollection::matchTypeface(const SkString& familyName, SkFontStyle fontStyle) {
    sk_sp<SkFontMgr> asset;
    sk_sp<SkFontMgr> system;
    {
        std::lock_guard lock(fMutex);
        asset = fAssetFontManager;
        system = fDefaultFontManager;
    }
    if (asset) {
        if (sk_sp<SkTypeface> typeface = asset->matchFamilyStyle(familyName.c_str(), fontStyle)) {
            return typeface;
        }
    }
    if (!system) {
        return nullptr;
    }
    std::lock_guard lock(fMutex);
    const auto key = std::make_tuple(std::string(familyName.c_str()), styleKey(fontStyle));
    auto found = fDefaultMatches.find(key);
    if (found == fDefaultMatches.end()) {
        found = fDefaultMatches.emplace(key, system->matchFamilyStyle(familyName.c_str(), fontStyle)).first;
    }
    return found->second;
}

std::vector<sk_sp<SkTypeface>> FontCollection::findTypefaces(const std::vector<SkString>& familyNames,
                                                             SkFontStyle fontStyle,
                                                             const std::optional<FontArguments>& fontArgs) {
    std::vector<sk_sp<SkTypeface>> typefaces;
    for (const SkString& family : familyNames) {
        sk_sp<SkTypeface> typeface = matchTypeface(family, fontStyle);
        if (typeface && std::find(typefaces.begin(), typefaces.end(), typeface) == typefaces.end()) {
            typefaces.push_back(std::move(typeface));
        }
    }
    if (typefaces.empty()) {
        sk_sp<SkTypeface> typeface = matchTypeface(SkString(kDefaultFamily), fontStyle);
        if (!typeface) {
            sk_sp<SkFontMgr> system;
            {
                std::lock_guard lock(fMutex);
                system = fDefaultFontManager;
            }
            if (system) {
                typeface = system->legacyMakeTypeface(nullptr, fontStyle);
            }
        }
        if (typeface) {
            typefaces.push_back(std::move(typeface));
        }
    }
    if (fontArgs) {
        for (sk_sp<SkTypeface>& typeface : typefaces) {
            typeface = fontArgs->CloneTypeface(typeface);
        }
    }
    return typefaces;
}

sk_sp<SkTypeface> FontCollection::defaultFallback(SkUnichar unicode, SkFontStyle fontStyle,
                                                  const SkString& locale) {
    std::lock_guard lock(fMutex);
    if (!fDefaultFontManager) {
        return nullptr;
    }
    const auto key = std::make_tuple(unicode, styleKey(fontStyle), std::string(locale.c_str()));
    auto found = fFallbacks.find(key);
    if (found == fFallbacks.end()) {
        const char* language = locale.c_str();
        const int count = locale.isEmpty() ? 0 : 1;
        found = fFallbacks
                    .emplace(key, fDefaultFontManager->matchFamilyStyleCharacter(nullptr, fontStyle,
                                                                                 &language, count, unicode))
                    .first;
    }
    return found->second;
}

} // namespace textlayout
} // namespace skia
