#include "core/text/FontRegistry.h"

#include "core/text/TypefaceLookup.h"
#include "core/text/TypefaceNames.h"
#include "include/core/SkFontMgr.h"
#include "include/core/SkFontStyle.h"
#include "include/core/SkString.h"
#include "modules/skparagraph/include/FontCollection.h"
#include "modules/skparagraph/include/TypefaceFontProvider.h"

#include <spdlog/spdlog.h>

#include <map>
#include <utility>

namespace orrery {

FontRegistry* gFontRegistry = nullptr;

namespace {

struct StyleEntry {
    SkFontStyle fontStyle;
    sk_sp<SkTypeface> typeface;
};

struct FamilyEntry {
    sk_sp<SkFontStyleSet> styleSet;
    std::map<std::string, StyleEntry> styles;
};

bool isNormal(const SkFontStyle& style) {
    return style == SkFontStyle::Normal();
}

} // namespace

struct FontRegistry::Record {
    std::map<std::string, FamilyEntry> families;
    std::function<void(const std::string&)> fontFileCallback;
    sk_sp<skia::textlayout::FontCollection> collection;
    sk_sp<skia::textlayout::TypefaceFontProvider> provider;

    void ensureStyleSet(FamilyEntry& entry, const std::string& family) {
        if (!entry.styleSet) {
            entry.styleSet = SkFontMgr::RefDefault()->matchFamily(family.c_str());
        }
    }

    void fillStyles(FamilyEntry& entry) {
        const int count = entry.styleSet ? entry.styleSet->count() : 0;
        if (count == static_cast<int>(entry.styles.size())) {
            return;
        }
        for (int i = 0; i < count; ++i) {
            SkFontStyle fontStyle = SkFontStyle::Normal();
            SkString name;
            entry.styleSet->getStyle(i, &fontStyle, &name);
            entry.styles.try_emplace(name.c_str(), StyleEntry{fontStyle, nullptr});
        }
    }

    sk_sp<SkTypeface> cachedTypeface(FamilyEntry& entry, StyleEntry& style) {
        if (!style.typeface && entry.styleSet) {
            style.typeface = entry.styleSet->matchStyle(style.fontStyle);
        }
        return style.typeface;
    }

    sk_sp<SkTypeface> typefaceForStyle(FamilyEntry& entry, const std::string& style) {
        fillStyles(entry);
        if (!style.empty()) {
            const auto found = entry.styles.find(style);
            if (found != entry.styles.end()) {
                return cachedTypeface(entry, found->second);
            }
        }
        return defaultTypeface(entry);
    }

    sk_sp<SkTypeface> defaultTypeface(FamilyEntry& entry) {
        if (entry.styles.empty()) {
            return LastResortEmergencyTypeface();
        }
        auto chosen = entry.styles.begin();
        for (auto style = entry.styles.begin(); style != entry.styles.end(); ++style) {
            if (isNormal(style->second.fontStyle)) {
                chosen = style;
                break;
            }
        }
        return cachedTypeface(entry, chosen->second);
    }

    bool addTypeface(const sk_sp<SkTypeface>& typeface, const std::string& family, const std::string& style) {
        if (family.empty() || style.empty()) {
            return false;
        }
        auto found = families.find(family);
        if (found == families.end()) {
            found = families.emplace(family, FamilyEntry{}).first;
        } else if (found->second.styles.contains(style)) {
            return false;
        }
        found->second.styles[style] = StyleEntry{typeface->fontStyle(), typeface};
        provider->registerTypeface(typeface, SkString(family.c_str()));
        return true;
    }
};

FontRegistry::FontRegistry() : d(std::make_unique<Record>()) {
    d->collection = sk_make_sp<skia::textlayout::FontCollection>();
    d->provider = sk_make_sp<skia::textlayout::TypefaceFontProvider>();
    d->collection->setDefaultFontManager(SkFontMgr::RefDefault());
    d->collection->setAssetFontManager(d->provider);
    d->collection->getParagraphCache()->turnOn(false);
    const sk_sp<SkFontMgr> platform = SkFontMgr::RefDefault();
    for (int i = 0; i < platform->countFamilies(); ++i) {
        SkString name;
        platform->getFamilyName(i, &name);
        d->families.try_emplace(name.c_str());
    }
}

FontRegistry::~FontRegistry() {
    d->provider.reset();
    d->collection.reset();
    d->fontFileCallback = nullptr;
    d->families.clear();
}

sk_sp<SkTypeface> FontRegistry::addFont(const std::string& path) {
    sk_sp<SkTypeface> typeface = SkTypeface::MakeFromFile(path.c_str(), 0);
    if (!typeface) {
        return nullptr;
    }
    addFont(typeface);
    if (d->fontFileCallback) {
        d->fontFileCallback(path);
    }
    return typeface;
}

bool FontRegistry::addFont(const sk_sp<SkTypeface>& typeface) {
    if (!typeface) {
        return false;
    }
    const auto [family, style] = getFontFullName(typeface);
    return d->addTypeface(typeface, family, style);
}

sk_sp<SkTypeface> FontRegistry::findFont(const std::string& family, const std::string& style) {
    const auto found = d->families.find(family);
    if (found == d->families.end()) {
        spdlog::error("Failed to find font: {}, using fallback font (Lato).", family);
        return emergencyFont();
    }
    d->ensureStyleSet(found->second, family);
    return d->typefaceForStyle(found->second, style);
}

sk_sp<SkTypeface> FontRegistry::emergencyFont() {
    const auto found = d->families.find("Lato");
    if (found == d->families.end()) {
        return LastResortEmergencyTypeface();
    }
    d->ensureStyleSet(found->second, "Lato");
    return d->typefaceForStyle(found->second, "Regular");
}

bool FontRegistry::fontExists(const std::string& family, const std::string& style) {
    const auto found = d->families.find(family);
    if (found == d->families.end()) {
        return false;
    }
    d->ensureStyleSet(found->second, family);
    d->fillStyles(found->second);
    return found->second.styles.contains(style);
}

std::vector<std::string> FontRegistry::familyNames() const {
    std::vector<std::string> names;
    names.reserve(d->families.size());
    for (const auto& [name, entry] : d->families) {
        names.push_back(name);
    }
    return names;
}

std::vector<std::string> FontRegistry::styleNames(const std::string& family) {
    const auto found = d->families.find(family);
    if (found == d->families.end()) {
        return {};
    }
    d->ensureStyleSet(found->second, family);
    d->fillStyles(found->second);
    std::vector<std::string> names;
    for (const auto& [name, entry] : found->second.styles) {
        names.push_back(name);
    }
    return names;
}

void FontRegistry::removeFont(const sk_sp<SkTypeface>& typeface) {
    if (!typeface) {
        return;
    }
    const auto [family, style] = getFontFullName(typeface);
    const auto found = d->families.find(family);
    if (found == d->families.end()) {
        return;
    }
    auto& styles = found->second.styles;
    const auto entry = styles.find(style);
    if (entry == styles.end() || !entry->second.typeface ||
        entry->second.typeface->uniqueID() != typeface->uniqueID()) {
        return;
    }
    styles.erase(entry);
    if (styles.empty()) {
        d->families.erase(found);
    }
}

void FontRegistry::setFontFileCallback(std::function<void(const std::string&)> callback) {
    d->fontFileCallback = std::move(callback);
}

sk_sp<skia::textlayout::FontCollection> FontRegistry::fontCollection() {
    return d->collection;
}

} // namespace orrery
