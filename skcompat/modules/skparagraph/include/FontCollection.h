#pragma once

#include "include/core/SkFontMgr.h"
#include "include/core/SkFontStyle.h"
#include "include/core/SkRefCnt.h"
#include "include/core/SkString.h"
#include "include/core/SkTypeface.h"
#include "modules/skparagraph/include/FontArguments.h"
#include "modules/skparagraph/include/ParagraphCache.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace skia {
namespace textlayout {

// Where paragraphs find their typefaces: the asset font manager (fonts the application
// registers) first, then the default font manager, which also supplies fallback faces for
// characters that the style's fonts lack. Safe to share between threads.
class FontCollection : public SkRefCnt {
public:
    FontCollection();

    void setAssetFontManager(sk_sp<SkFontMgr> fontManager);
    void setDefaultFontManager(sk_sp<SkFontMgr> fontManager);

    // The faces of the families, in order, at the style, each moved to the arguments' variation
    // position; when no family is known, the default font manager's default face.
    std::vector<sk_sp<SkTypeface>> findTypefaces(const std::vector<SkString>& familyNames,
                                                 SkFontStyle fontStyle,
                                                 const std::optional<FontArguments>& fontArgs);

    // A face of the default font manager that has a glyph for the character, or null.
    sk_sp<SkTypeface> defaultFallback(SkUnichar unicode, SkFontStyle fontStyle, const SkString& locale);

    ParagraphCache* getParagraphCache() { return &fParagraphCache; }

private:
    sk_sp<SkTypeface> matchTypeface(const SkString& familyName, SkFontStyle fontStyle);

    std::mutex fMutex;
    sk_sp<SkFontMgr> fAssetFontManager;
    sk_sp<SkFontMgr> fDefaultFontManager;
    // What the default font manager answered; installed fonts do not change while running, while
    // the asset manager is asked every time so that fonts registered later are found.
    std::map<std::tuple<std::string, int>, sk_sp<SkTypeface>> fDefaultMatches;
    std::map<std::tuple<SkUnichar, int, std::string>, sk_sp<SkTypeface>> fFallbacks;
    ParagraphCache fParagraphCache;
};

} // namespace textlayout
} // namespace skia
