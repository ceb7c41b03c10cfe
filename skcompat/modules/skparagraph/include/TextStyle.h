#pragma once

#include "include/core/SkFontArguments.h"
#include "include/core/SkFontStyle.h"
#include "include/core/SkScalar.h"
#include "include/core/SkString.h"
#include "modules/skparagraph/include/DartTypes.h"
#include "modules/skparagraph/include/FontArguments.h"

#include <optional>
#include <vector>

namespace skia {
namespace textlayout {

// The attributes by which runs of one text style are told apart.
enum class StyleType {
    kFont,
    kForeground,
};

// How text looks: font families (tried in order), style, size, variation position and
// spacing. Sizes and spacings are in the units of the canvas.
class TextStyle {
public:
    TextStyle();

    bool equals(const TextStyle& other) const;
    // Whether the two styles agree on the attributes of one kind.
    bool matchOneAttribute(StyleType styleType, const TextStyle& other) const;

    const std::vector<SkString>& getFontFamilies() const { return fFontFamilies; }
    void setFontFamilies(std::vector<SkString> families) { fFontFamilies = std::move(families); }

    SkFontStyle getFontStyle() const { return fFontStyle; }
    void setFontStyle(SkFontStyle fontStyle) { fFontStyle = fontStyle; }

    SkScalar getFontSize() const { return fFontSize; }
    void setFontSize(SkScalar size) { fFontSize = size; }

    SkScalar getLetterSpacing() const { return fLetterSpacing; }
    void setLetterSpacing(SkScalar letterSpacing) { fLetterSpacing = letterSpacing; }

    SkScalar getWordSpacing() const { return fWordSpacing; }
    void setWordSpacing(SkScalar wordSpacing) { fWordSpacing = wordSpacing; }

    const std::optional<FontArguments>& getFontArguments() const { return fFontArguments; }
    void setFontArguments(const std::optional<SkFontArguments>& args);

private:
    std::vector<SkString> fFontFamilies;
    SkFontStyle fFontStyle;
    SkScalar fFontSize;
    SkScalar fLetterSpacing;
    SkScalar fWordSpacing;
    std::optional<FontArguments> fFontArguments;
};

// A text style over a range of the paragraph's UTF-8 text.
struct Block {
    Block() = default;
    Block(TextRange textRange, const TextStyle& style) : fRange(textRange), fStyle(style) {}

    TextRange fRange = EMPTY_RANGE;
    TextStyle fStyle;
};

// Space kept in the text for an object drawn by the caller; this subset makes none.
struct PlaceholderStyle;

} // namespace textlayout
} // namespace skia
