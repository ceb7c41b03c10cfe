#pragma once

#include "modules/skparagraph/include/DartTypes.h"
#include "modules/skparagraph/include/TextStyle.h"

namespace skia {
namespace textlayout {

// The alignment of a paragraph's lines and the style of text added without a style of its own.
class ParagraphStyle {
public:
    ParagraphStyle() = default;

    const TextStyle& getTextStyle() const { return fDefaultTextStyle; }
    void setTextStyle(const TextStyle& textStyle) { fDefaultTextStyle = textStyle; }

    TextAlign getTextAlign() const { return fTextAlign; }
    void setTextAlign(TextAlign align) { fTextAlign = align; }

private:
    TextStyle fDefaultTextStyle;
    TextAlign fTextAlign = TextAlign::kLeft;
};

} // namespace textlayout
} // namespace skia
