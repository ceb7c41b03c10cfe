#pragma once

#include "include/core/SkFontMgr.h"
#include "include/core/SkTypeface.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace skc {

// The installed fonts, as fontconfig knows them. Only scalable outline fonts whose files can
// be read take part. Typefaces of installed fonts are made once and shared.
class FontMgrFontconfig final : public SkFontMgr {
public:
    FontMgrFontconfig();
    ~FontMgrFontconfig() override;

    // One installed face: its file, face index, family names (the first is its own),
    // style name and style.
    struct Face {
        std::string file;
        int index = 0;
        std::vector<std::string> families;
        std::string styleName;
        SkFontStyle style;
    };

    sk_sp<SkTypeface> typefaceFor(const Face& face) const;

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
    // The family names a request accepts: the name itself and the aliases fontconfig binds
    // strongly to it (Arial → Liberation Sans).
    std::vector<std::string> acceptedFamilies(FcPattern* substituted) const;
    // The face fontconfig matches to the request; with checkFamily only when it is of an
    // accepted family, with a character only when it has a glyph for it.
    sk_sp<SkTypeface> matchPattern(FcPattern* pattern, bool checkFamily, SkUnichar character) const;

    mutable std::mutex fMutex;
    FcConfig* fConfig;
    std::vector<Face> fFaces;
    std::vector<std::string> fFamilies;
    mutable std::map<std::pair<std::string, int>, sk_sp<SkTypeface>> fTypefaces;
};

} // namespace skc
