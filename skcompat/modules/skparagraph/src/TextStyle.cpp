#include "modules/skparagraph/include/TextStyle.h"

namespace skia {
namespace textlayout {

TextStyle::TextStyle()
    : fFontFamilies{SkString("sans-serif")}, fFontStyle(), fFontSize(14), fLetterSpacing(0), fWordSpacing(0) {
}

bool TextStyle::equals(const TextStyle& other) const {
    return matchOneAttribute(StyleType::kFont, other) && fLetterSpacing == other.fLetterSpacing &&
           fWordSpacing == other.fWordSpacing;
}

bool TextStyle::matchOneAttribute(StyleType styleType, const TextStyle& other) const {
    switch (styleType) {
    case StyleType::kForeground:
        // This subset paints no text, so every style has the same foreground.
        return true;
    case StyleType::kFont:
        return fFontFamilies == other.fFontFamilies && fFontStyle == other.fFontStyle &&
               fFontSize == other.fFontSize && fFontArguments == other.fFontArguments;
    }
    return false;
}

void TextStyle::setFontArguments(const std::optional<SkFontArguments>& args) {
    if (args) {
        fFontArguments.emplace(*args);
    } else {
        fFontArguments.reset();
    }
}

} // namespace textlayout
} // namespace skia
