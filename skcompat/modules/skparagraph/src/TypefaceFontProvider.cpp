#include "modules/skparagraph/include/TypefaceFontProvider.h"

#include "src/text/StyleMatch.h"

#include <algorithm>
#include <utility>

namespace skia {
namespace textlayout {

namespace {

// The registered faces of one family.
class RegisteredStyleSet final : public SkFontStyleSet {
public:
    explicit RegisteredStyleSet(std::vector<sk_sp<SkTypeface>> typefaces)
        : fTypefaces(std::move(typefaces)) {}

    int count() override { return static_cast<int>(fTypefaces.size()); }

    void getStyle(int index, SkFontStyle* style, SkString* styleName) override {
        if (index < 0 || index >= count()) {
            return;
        }
        if (style) {
            *style = fTypefaces[index]->fontStyle();
        }
        if (styleName) {
            styleName->reset();
        }
    }

    sk_sp<SkTypeface> createTypeface(int index) override {
        return index < 0 || index >= count() ? nullptr : fTypefaces[index];
    }

    // The closest style; among equally close faces the one registered last.
    sk_sp<SkTypeface> matchStyle(const SkFontStyle& pattern) override {
        sk_sp<SkTypeface> best;
        int bestScore = 0;
        for (const sk_sp<SkTypeface>& typeface : fTypefaces) {
            const int score = skc::styleMatchScore(pattern, typeface->fontStyle());
            if (!best || score >= bestScore) {
                best = typeface;
                bestScore = score;
            }
        }
        return best;
    }

private:
    std::vector<sk_sp<SkTypeface>> fTypefaces;
};

} // namespace

size_t TypefaceFontProvider::registerTypeface(sk_sp<SkTypeface> typeface, const SkString& alias) {
    if (!typeface || alias.isEmpty()) {
        return 0;
    }
    std::lock_guard lock(fMutex);
    auto [family, inserted] = fFamilies.try_emplace(alias.c_str());
    if (inserted) {
        fFamilyNames.push_back(alias.c_str());
    }
    family->second.push_back(std::move(typeface));
    return 1;
}

int TypefaceFontProvider::onCountFamilies() const {
    std::lock_guard lock(fMutex);
    return static_cast<int>(fFamilyNames.size());
}

void TypefaceFontProvider::onGetFamilyName(int index, SkString* familyName) const {
    std::lock_guard lock(fMutex);
    if (index < 0 || index >= static_cast<int>(fFamilyNames.size())) {
        familyName->reset();
        return;
    }
    familyName->set(fFamilyNames[index].c_str());
}

sk_sp<SkFontStyleSet> TypefaceFontProvider::onCreateStyleSet(int index) const {
    std::string name;
    {
        std::lock_guard lock(fMutex);
        if (index < 0 || index >= static_cast<int>(fFamilyNames.size())) {
            return SkFontStyleSet::CreateEmpty();
        }
        name = fFamilyNames[index];
    }
    return onMatchFamily(name.c_str());
}

sk_sp<SkFontStyleSet> TypefaceFontProvider::onMatchFamily(const char familyName[]) const {
    std::lock_guard lock(fMutex);
    const auto found = familyName ? fFamilies.find(familyName) : fFamilies.end();
    if (found == fFamilies.end()) {
        return SkFontStyleSet::CreateEmpty();
    }
    return sk_sp<SkFontStyleSet>(new RegisteredStyleSet(found->second));
}

sk_sp<SkTypeface> TypefaceFontProvider::onMatchFamilyStyle(const char familyName[],
                                                           const SkFontStyle& style) const {
    return onMatchFamily(familyName)->matchStyle(style);
}

sk_sp<SkTypeface> TypefaceFontProvider::onMatchFamilyStyleCharacter(const char[], const SkFontStyle&,
                                                                    const char*[], int, SkUnichar) const {
    // Fallback for missing characters comes from the default font manager.
    return nullptr;
}

sk_sp<SkTypeface> TypefaceFontProvider::onMakeFromData(sk_sp<SkData>, int) const {
    return nullptr;
}

sk_sp<SkTypeface> TypefaceFontProvider::onMakeFromStreamIndex(std::unique_ptr<SkStreamAsset>, int) const {
    return nullptr;
}

sk_sp<SkTypeface> TypefaceFontProvider::onMakeFromStreamArgs(std::unique_ptr<SkStreamAsset>,
                                                             const SkFontArguments&) const {
    return nullptr;
}

sk_sp<SkTypeface> TypefaceFontProvider::onMakeFromFile(const char[], int) const {
    return nullptr;
}

sk_sp<SkTypeface> TypefaceFontProvider::onLegacyMakeTypeface(const char familyName[],
                                                             SkFontStyle style) const {
    return familyName ? onMatchFamilyStyle(familyName, style) : nullptr;
}

} // namespace textlayout
} // namespace skia
