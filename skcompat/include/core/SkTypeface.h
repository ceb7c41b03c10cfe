#pragma once

#include "include/core/SkFontArguments.h"
#include "include/core/SkFontParameters.h"
#include "include/core/SkFontStyle.h"
#include "include/core/SkRect.h"
#include "include/core/SkRefCnt.h"
#include "include/core/SkString.h"
#include "include/core/SkTypes.h"

#include <memory>

class SkStreamAsset;

namespace skc {
class FontFace;
}

typedef uint32_t SkFontID;
typedef uint32_t SkTypefaceID;
typedef uint32_t SkFontTableTag;

// One face of a font file (at one position of its variation space), with its family name
// and style. Shared freely between threads: every use of the underlying face is serialised.
class SK_API SkTypeface : public SkRefCnt {
public:
    // Made by the font manager; a null face gives the empty typeface (no glyphs, no tables).
    SkTypeface(std::unique_ptr<skc::FontFace> face, const SkString& familyName, const SkFontStyle& style);
    ~SkTypeface() override;

    SkFontStyle fontStyle() const { return fStyle; }
    bool isBold() const { return fStyle.weight() >= SkFontStyle::kSemiBold_Weight; }
    bool isItalic() const { return fStyle.slant() != SkFontStyle::kUpright_Slant; }

    SkTypefaceID uniqueID() const { return fUniqueID; }
    static bool Equal(const SkTypeface* facea, const SkTypeface* faceb);

    // The built-in typeface (Lato Regular), or the empty typeface when it cannot be found.
    static sk_sp<SkTypeface> MakeDefault();
    static sk_sp<SkTypeface> MakeEmpty();
    static sk_sp<SkTypeface> MakeFromName(const char familyName[], SkFontStyle fontStyle);
    static sk_sp<SkTypeface> MakeFromFile(const char path[], int index = 0);

    sk_sp<SkTypeface> makeClone(const SkFontArguments& arguments) const;

    int getVariationDesignPosition(SkFontArguments::VariationPosition::Coordinate coordinates[],
                                   int coordinateCount) const;
    int getVariationDesignParameters(SkFontParameters::Variation::Axis parameters[],
                                     int parameterCount) const;

    void unicharsToGlyphs(const SkUnichar unichars[], int count, SkGlyphID glyphs[]) const;
    SkGlyphID unicharToGlyph(SkUnichar unichar) const;
    int countGlyphs() const;
    int getUnitsPerEm() const;

    // Fills glyphToUnicode (countGlyphs() entries) with the first character mapped to each glyph.
    void getGlyphToUnicodeMap(SkUnichar* glyphToUnicode) const;

    int countTables() const;
    int getTableTags(SkFontTableTag tags[]) const;
    size_t getTableSize(SkFontTableTag tag) const;
    size_t getTableData(SkFontTableTag tag, size_t offset, size_t length, void* data) const;

    void getFamilyName(SkString* name) const;
    std::unique_ptr<SkStreamAsset> openStream(int* ttcIndex) const;

    // Bounds of all glyphs at a text size of 1.
    SkRect getBounds() const;

    // The face behind this typeface, null for the empty typeface; used by SkFont.
    const skc::FontFace* fontFace() const { return fFace.get(); }

private:
    std::unique_ptr<skc::FontFace> fFace;
    SkString fFamilyName;
    SkFontStyle fStyle;
    SkTypefaceID fUniqueID;
};
