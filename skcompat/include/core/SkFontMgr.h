#pragma once

#include "include/core/SkFontArguments.h"
#include "include/core/SkFontStyle.h"
#include "include/core/SkRefCnt.h"
#include "include/core/SkTypes.h"

#include <memory>

class SkData;
class SkStreamAsset;
class SkString;
class SkTypeface;

// The faces of one family, each with its style and style name.
class SK_API SkFontStyleSet : public SkRefCnt {
public:
    virtual int count() = 0;
    virtual void getStyle(int index, SkFontStyle* style, SkString* styleName) = 0;
    virtual sk_sp<SkTypeface> createTypeface(int index) = 0;
    virtual sk_sp<SkTypeface> matchStyle(const SkFontStyle& pattern) = 0;

    static sk_sp<SkFontStyleSet> CreateEmpty();
};

// Finds installed fonts by family, style and character, and makes typefaces from font data.
class SK_API SkFontMgr : public SkRefCnt {
public:
    int countFamilies() const;
    void getFamilyName(int index, SkString* familyName) const;
    sk_sp<SkFontStyleSet> createStyleSet(int index) const;

    // An empty set for a family that is not installed.
    sk_sp<SkFontStyleSet> matchFamily(const char familyName[]) const;
    sk_sp<SkTypeface> matchFamilyStyle(const char familyName[], const SkFontStyle& style) const;
    // A face of (preferably) the family and style that has a glyph for the character.
    sk_sp<SkTypeface> matchFamilyStyleCharacter(const char familyName[], const SkFontStyle& style,
                                                const char* bcp47[], int bcp47Count,
                                                SkUnichar character) const;

    sk_sp<SkTypeface> makeFromData(sk_sp<SkData> data, int ttcIndex = 0) const;
    sk_sp<SkTypeface> makeFromStream(std::unique_ptr<SkStreamAsset> stream, int ttcIndex = 0) const;
    sk_sp<SkTypeface> makeFromStream(std::unique_ptr<SkStreamAsset> stream,
                                     const SkFontArguments& arguments) const;
    sk_sp<SkTypeface> makeFromFile(const char path[], int ttcIndex = 0) const;

    // The family's face closest to the style, else the default typeface.
    sk_sp<SkTypeface> legacyMakeTypeface(const char familyName[], SkFontStyle style) const;

    // The system font manager (fontconfig).
    static sk_sp<SkFontMgr> RefDefault();

protected:
    virtual int onCountFamilies() const = 0;
    virtual void onGetFamilyName(int index, SkString* familyName) const = 0;
    virtual sk_sp<SkFontStyleSet> onCreateStyleSet(int index) const = 0;
    virtual sk_sp<SkFontStyleSet> onMatchFamily(const char familyName[]) const = 0;
    virtual sk_sp<SkTypeface> onMatchFamilyStyle(const char familyName[], const SkFontStyle& style) const = 0;
    virtual sk_sp<SkTypeface> onMatchFamilyStyleCharacter(const char familyName[], const SkFontStyle& style,
                                                          const char* bcp47[], int bcp47Count,
                                                          SkUnichar character) const = 0;
    virtual sk_sp<SkTypeface> onMakeFromData(sk_sp<SkData> data, int ttcIndex) const = 0;
    virtual sk_sp<SkTypeface> onMakeFromStreamIndex(std::unique_ptr<SkStreamAsset> stream,
                                                    int ttcIndex) const = 0;
    virtual sk_sp<SkTypeface> onMakeFromStreamArgs(std::unique_ptr<SkStreamAsset> stream,
                                                   const SkFontArguments& arguments) const = 0;
    virtual sk_sp<SkTypeface> onMakeFromFile(const char path[], int ttcIndex) const = 0;
    virtual sk_sp<SkTypeface> onLegacyMakeTypeface(const char familyName[], SkFontStyle style) const = 0;
};
