#pragma once

#include "include/core/SkFontMgr.h"
#include "include/core/SkRefCnt.h"
#include "include/core/SkString.h"
#include "include/core/SkTypeface.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace skia {
namespace textlayout {

// A font manager over typefaces the application registers under family names. Among faces of
// one family with the same style, the one registered last is found, so a reloaded font file
// replaces the old one.
class TypefaceFontProvider : public SkFontMgr {
public:
    // Registers the typeface under the alias; 1 when registered, 0 for a null typeface or an
    // empty alias.
    size_t registerTypeface(sk_sp<SkTypeface> typeface, const SkString& alias);

protected:
    int onCountFamilies() const override;
    void onGetFamilyName(int index, SkString* familyName) const override;
    sk_sp<SkFontStyleSet> onCreateStyleSet(int index) const override;
    sk_sp<SkFontStyleSet> onMatchFamily(const char familyName[]) const override;
    sk_sp<SkTypeface> onMatchFamilyStyle(const char familyName[], const SkFontStyle& style) const override;
    sk_sp<SkTypeface> onMatchFamilyStyleCharacter(const char familyName[], const SkFontStyle& style,
                                                  const char* bcp47[], int bcp47Count,
                                                  SkUnichar character) const override;
    sk_sp<SkTypeface> onMakeFromData(sk_sp<SkData> data, int ttcIndex) const override;
    sk_sp<SkTypeface> onMakeFromStreamIndex(std::unique_ptr<SkStreamAsset> stream,
                                            int ttcIndex) const override;
    sk_sp<SkTypeface> onMakeFromStreamArgs(std::unique_ptr<SkStreamAsset> stream,
                                           const SkFontArguments& arguments) const override;
    sk_sp<SkTypeface> onMakeFromFile(const char path[], int ttcIndex) const override;
    sk_sp<SkTypeface> onLegacyMakeTypeface(const char familyName[], SkFontStyle style) const override;

private:
    mutable std::mutex fMutex;
    // Family name to its faces in registration order; family names in registration order.
    std::map<std::string, std::vector<sk_sp<SkTypeface>>> fFamilies;
    std::vector<std::string> fFamilyNames;
};

} // namespace textlayout
} // namespace skia
