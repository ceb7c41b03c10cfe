#include "src/text/FontMgrFontconfig.h"

#include "include/core/SkData.h"
#include "include/core/SkStream.h"
#include "include/core/SkString.h"
#include "src/text/FontFace.h"
#include "src/text/StyleMatch.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <tuple>
#include <unistd.h>

namespace skc {

namespace {

const char* getString(FcPattern* pattern, const char* object, int id = 0) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, id, &value) != FcResultMatch) {
        return nullptr;
    }
    return reinterpret_cast<const char*>(value);
}

int getInteger(FcPattern* pattern, const char* object, int fallback) {
    int value = 0;
    return FcPatternGetInteger(pattern, object, 0, &value) == FcResultMatch ? value : fallback;
}

// Family names compare as fontconfig compares them: ignoring case and blanks.
bool sameFamily(const std::string& a, const std::string& b) {
    const auto folded = [](const std::string& name) {
        std::string out;
        for (char c : name) {
            if (c != ' ') {
                out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
            }
        }
        return out;
    };
    return folded(a) == folded(b);
}

// fontconfig widths (50..200) to CSS widths (1..9).
int widthFromFontconfig(int width) {
    static constexpr int kWidths[] = {
        FC_WIDTH_ULTRACONDENSED, FC_WIDTH_EXTRACONDENSED, FC_WIDTH_CONDENSED,
        FC_WIDTH_SEMICONDENSED,  FC_WIDTH_NORMAL,         FC_WIDTH_SEMIEXPANDED,
        FC_WIDTH_EXPANDED,       FC_WIDTH_EXTRAEXPANDED,  FC_WIDTH_ULTRAEXPANDED};
    int best = 0;
    for (int i = 1; i < static_cast<int>(std::size(kWidths)); ++i) {
        if (std::abs(kWidths[i] - width) < std::abs(kWidths[best] - width)) {
            best = i;
        }
    }
    return best + 1;
}

int widthToFontconfig(int width) {
    static constexpr int kWidths[] = {
        FC_WIDTH_ULTRACONDENSED, FC_WIDTH_EXTRACONDENSED, FC_WIDTH_CONDENSED,
        FC_WIDTH_SEMICONDENSED,  FC_WIDTH_NORMAL,         FC_WIDTH_SEMIEXPANDED,
        FC_WIDTH_EXPANDED,       FC_WIDTH_EXTRAEXPANDED,  FC_WIDTH_ULTRAEXPANDED};
    return kWidths[std::clamp(width, 1, 9) - 1];
}

SkFontStyle styleFromPattern(FcPattern* pattern) {
    double weight = FC_WEIGHT_REGULAR;
    FcPatternGetDouble(pattern, FC_WEIGHT, 0, &weight);
    const int cssWeight = static_cast<int>(std::lround(FcWeightToOpenTypeDouble(weight)));
    const int width = widthFromFontconfig(getInteger(pattern, FC_WIDTH, FC_WIDTH_NORMAL));
    SkFontStyle::Slant slant = SkFontStyle::kUpright_Slant;
    switch (getInteger(pattern, FC_SLANT, FC_SLANT_ROMAN)) {
    case FC_SLANT_ITALIC:
        slant = SkFontStyle::kItalic_Slant;
        break;
    case FC_SLANT_OBLIQUE:
        slant = SkFontStyle::kOblique_Slant;
        break;
    default:
        break;
    }
    return SkFontStyle(cssWeight, width, slant);
}

void addStyle(FcPattern* pattern, const SkFontStyle& style) {
    FcPatternAddDouble(pattern, FC_WEIGHT, FcWeightFromOpenTypeDouble(style.weight()));
    FcPatternAddInteger(pattern, FC_WIDTH, widthToFontconfig(style.width()));
    const int slant = style.slant() == SkFontStyle::kItalic_Slant    ? FC_SLANT_ITALIC
                      : style.slant() == SkFontStyle::kOblique_Slant ? FC_SLANT_OBLIQUE
                                                                     : FC_SLANT_ROMAN;
    FcPatternAddInteger(pattern, FC_SLANT, slant);
}

bool usable(FcPattern* pattern) {
    FcBool outline = FcFalse;
    if (FcPatternGetBool(pattern, FC_OUTLINE, 0, &outline) != FcResultMatch || !outline) {
        return false;
    }
    // The variable-font entry repeats its named instances, which are listed on their own.
    FcBool variable = FcFalse;
    if (FcPatternGetBool(pattern, FC_VARIABLE, 0, &variable) == FcResultMatch && variable) {
        return false;
    }
    const char* file = getString(pattern, FC_FILE);
    return file && access(file, R_OK) == 0 && getString(pattern, FC_FAMILY);
}

FontMgrFontconfig::Face faceFromPattern(FcPattern* pattern) {
    FontMgrFontconfig::Face face;
    face.file = getString(pattern, FC_FILE);
    face.index = getInteger(pattern, FC_INDEX, 0);
    for (int id = 0; const char* family = getString(pattern, FC_FAMILY, id); ++id) {
        face.families.emplace_back(family);
    }
    const char* styleName = getString(pattern, FC_STYLE);
    face.styleName = styleName ? styleName : "";
    face.style = styleFromPattern(pattern);
    return face;
}

bool anyFamilyIn(const std::vector<std::string>& families, const std::vector<std::string>& accepted) {
    for (const std::string& family : families) {
        for (const std::string& wanted : accepted) {
            if (sameFamily(family, wanted)) {
                return true;
            }
        }
    }
    return false;
}

sk_sp<SkData> readStream(SkStreamAsset* stream) {
    if (!stream) {
        return nullptr;
    }
    std::string bytes;
    char buffer[65536];
    size_t n;
    while ((n = stream->read(buffer, sizeof buffer)) > 0) {
        bytes.append(buffer, n);
    }
    return SkData::MakeWithCopy(bytes.data(), bytes.size());
}

sk_sp<SkTypeface> typefaceFromData(sk_sp<SkData> data, const SkFontArguments& arguments) {
    auto face = FontFace::Make(std::move(data), arguments.getCollectionIndex(),
                               arguments.getVariationDesignPosition());
    if (!face) {
        return nullptr;
    }
    const SkString family = face->familyName();
    const SkFontStyle style = face->style();
    return sk_sp<SkTypeface>(new SkTypeface(std::move(face), family, style));
}

// Set of the faces of one family.
class StyleSet final : public SkFontStyleSet {
public:
    StyleSet(sk_sp<const FontMgrFontconfig> manager, std::vector<FontMgrFontconfig::Face> faces)
        : fManager(std::move(manager)), fFaces(std::move(faces)) {}

    int count() override { return static_cast<int>(fFaces.size()); }

    void getStyle(int index, SkFontStyle* style, SkString* styleName) override {
        if (index < 0 || index >= count()) {
            return;
        }
        if (style) {
            *style = fFaces[index].style;
        }
        if (styleName) {
            styleName->set(fFaces[index].styleName.c_str());
        }
    }

    sk_sp<SkTypeface> createTypeface(int index) override {
        if (index < 0 || index >= count()) {
            return nullptr;
        }
        return fManager->typefaceFor(fFaces[index]);
    }

    // The closest face by CSS font matching: width first, then slant, then weight.
    sk_sp<SkTypeface> matchStyle(const SkFontStyle& pattern) override {
        if (fFaces.empty()) {
            return nullptr;
        }
        size_t best = 0;
        for (size_t i = 1; i < fFaces.size(); ++i) {
            if (styleMatchScore(pattern, fFaces[i].style) > styleMatchScore(pattern, fFaces[best].style)) {
                best = i;
            }
        }
        return createTypeface(static_cast<int>(best));
    }

private:
    sk_sp<const FontMgrFontconfig> fManager;
    std::vector<FontMgrFontconfig::Face> fFaces;
};

} // namespace

FontMgrFontconfig::FontMgrFontconfig() : fConfig(FcInitLoadConfigAndFonts()) {
    if (!fConfig) {
        return;
    }
    for (FcSetName setName : {FcSetSystem, FcSetApplication}) {
        FcFontSet* fonts = FcConfigGetFonts(fConfig, setName);
        if (!fonts) {
            continue;
        }
        for (int i = 0; i < fonts->nfont; ++i) {
            FcPattern* pattern = fonts->fonts[i];
            if (!usable(pattern)) {
                continue;
            }
            fFaces.push_back(faceFromPattern(pattern));
            for (const std::string& family : fFaces.back().families) {
                if (std::find(fFamilies.begin(), fFamilies.end(), family) == fFamilies.end()) {
                    fFamilies.push_back(family);
                }
            }
        }
    }
}

FontMgrFontconfig::~FontMgrFontconfig() {
    if (fConfig) {
        FcConfigDestroy(fConfig);
    }
}

sk_sp<SkTypeface> FontMgrFontconfig::typefaceFor(const Face& face) const {
    std::lock_guard lock(fMutex);
    const auto key = std::make_pair(face.file, face.index);
    if (auto found = fTypefaces.find(key); found != fTypefaces.end()) {
        return found->second;
    }
    sk_sp<SkTypeface> typeface;
    // FreeType reads the named instance of a variable font from the upper half of the index.
    if (auto fontFace =
            FontFace::Make(SkData::MakeFromFileName(face.file.c_str()), face.index, {nullptr, 0})) {
        typeface.reset(
            new SkTypeface(std::move(fontFace), SkString(face.families.front().c_str()), face.style));
    }
    fTypefaces[key] = typeface;
    return typeface;
}

int FontMgrFontconfig::onCountFamilies() const {
    return static_cast<int>(fFamilies.size());
}

void FontMgrFontconfig::onGetFamilyName(int index, SkString* familyName) const {
    if (index < 0 || index >= onCountFamilies()) {
        familyName->reset();
        return;
    }
    familyName->set(fFamilies[index].c_str());
}

sk_sp<SkFontStyleSet> FontMgrFontconfig::onCreateStyleSet(int index) const {
    if (index < 0 || index >= onCountFamilies()) {
        return SkFontStyleSet::CreateEmpty();
    }
    return onMatchFamily(fFamilies[index].c_str());
}

std::vector<std::string> FontMgrFontconfig::acceptedFamilies(FcPattern* substituted) const {
    // Families up to the last strongly bound one; weak ones after it are generic defaults.
    std::vector<std::string> families;
    size_t keep = 0;
    for (int id = 0;; ++id) {
        FcValue value;
        FcValueBinding binding;
        if (FcPatternGetWithBinding(substituted, FC_FAMILY, id, &value, &binding) != FcResultMatch) {
            break;
        }
        if (value.type != FcTypeString) {
            continue;
        }
        families.emplace_back(reinterpret_cast<const char*>(value.u.s));
        if (binding != FcValueBindingWeak) {
            keep = families.size();
        }
    }
    families.resize(keep);
    return families;
}

sk_sp<SkFontStyleSet> FontMgrFontconfig::onMatchFamily(const char familyName[]) const {
    if (!familyName || !fConfig) {
        return SkFontStyleSet::CreateEmpty();
    }
    std::vector<std::string> families;
    {
        std::lock_guard lock(fMutex);
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(familyName));
        FcConfigSubstitute(fConfig, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        families = acceptedFamilies(pattern);
        FcPatternDestroy(pattern);
    }
    std::vector<Face> faces;
    std::copy_if(fFaces.begin(), fFaces.end(), std::back_inserter(faces),
                 [&families](const Face& face) { return anyFamilyIn(face.families, families); });
    std::stable_sort(faces.begin(), faces.end(), [](const Face& a, const Face& b) {
        return std::make_tuple(a.style.width(), a.style.slant(), a.style.weight()) <
               std::make_tuple(b.style.width(), b.style.slant(), b.style.weight());
    });
    return sk_sp<SkFontStyleSet>(new StyleSet(sk_ref_sp(this), std::move(faces)));
}

sk_sp<SkTypeface> FontMgrFontconfig::matchPattern(FcPattern* pattern, bool checkFamily,
                                                  SkUnichar character) const {
    Face face;
    {
        std::lock_guard lock(fMutex);
        FcConfigSubstitute(fConfig, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        const std::vector<std::string> accepted =
            checkFamily ? acceptedFamilies(pattern) : std::vector<std::string>{};
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(fConfig, pattern, &result);
        if (!match) {
            return nullptr;
        }
        bool ok = usable(match);
        if (ok) {
            face = faceFromPattern(match);
            ok = !checkFamily || anyFamilyIn(face.families, accepted);
        }
        if (ok && character >= 0) {
            FcCharSet* charset = nullptr;
            ok = FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch &&
                 FcCharSetHasChar(charset, static_cast<FcChar32>(character));
        }
        FcPatternDestroy(match);
        if (!ok) {
            return nullptr;
        }
    }
    return typefaceFor(face);
}

sk_sp<SkTypeface> FontMgrFontconfig::onMatchFamilyStyle(const char familyName[],
                                                        const SkFontStyle& style) const {
    if (!fConfig) {
        return nullptr;
    }
    FcPattern* pattern = FcPatternCreate();
    if (familyName) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(familyName));
    }
    addStyle(pattern, style);
    sk_sp<SkTypeface> typeface = matchPattern(pattern, familyName != nullptr, -1);
    FcPatternDestroy(pattern);
    return typeface;
}

sk_sp<SkTypeface> FontMgrFontconfig::onMatchFamilyStyleCharacter(const char familyName[],
                                                                 const SkFontStyle& style,
                                                                 const char* bcp47[], int bcp47Count,
                                                                 SkUnichar character) const {
    if (!fConfig || character < 0) {
        return nullptr;
    }
    FcPattern* pattern = FcPatternCreate();
    if (familyName) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(familyName));
    }
    addStyle(pattern, style);
    FcCharSet* charset = FcCharSetCreate();
    FcCharSetAddChar(charset, static_cast<FcChar32>(character));
    FcPatternAddCharSet(pattern, FC_CHARSET, charset);
    FcCharSetDestroy(charset);
    if (bcp47 && bcp47Count > 0 && bcp47[bcp47Count - 1]) {
        // The most specific language comes last.
        FcLangSet* languages = FcLangSetCreate();
        FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>(bcp47[bcp47Count - 1]));
        FcPatternAddLangSet(pattern, FC_LANG, languages);
        FcLangSetDestroy(languages);
    }
    sk_sp<SkTypeface> typeface = matchPattern(pattern, false, character);
    FcPatternDestroy(pattern);
    return typeface;
}

sk_sp<SkTypeface> FontMgrFontconfig::onMakeFromData(sk_sp<SkData> data, int ttcIndex) const {
    return typefaceFromData(std::move(data), SkFontArguments().setCollectionIndex(ttcIndex));
}

sk_sp<SkTypeface> FontMgrFontconfig::onMakeFromStreamIndex(std::unique_ptr<SkStreamAsset> stream,
                                                           int ttcIndex) const {
    return typefaceFromData(readStream(stream.get()), SkFontArguments().setCollectionIndex(ttcIndex));
}

sk_sp<SkTypeface> FontMgrFontconfig::onMakeFromStreamArgs(std::unique_ptr<SkStreamAsset> stream,
                                                          const SkFontArguments& arguments) const {
    return typefaceFromData(readStream(stream.get()), arguments);
}

sk_sp<SkTypeface> FontMgrFontconfig::onMakeFromFile(const char path[], int ttcIndex) const {
    if (!path) {
        return nullptr;
    }
    return typefaceFromData(SkData::MakeFromFileName(path), SkFontArguments().setCollectionIndex(ttcIndex));
}

sk_sp<SkTypeface> FontMgrFontconfig::onLegacyMakeTypeface(const char familyName[], SkFontStyle style) const {
    if (familyName) {
        if (sk_sp<SkTypeface> typeface = onMatchFamilyStyle(familyName, style)) {
            return typeface;
        }
    }
    if (sk_sp<SkTypeface> typeface = onMatchFamilyStyle("Lato", style)) {
        return typeface;
    }
    return SkTypeface::MakeDefault();
}

} // namespace skc
