#include "core/text/RichTextStyle.h"

namespace orrery {

bool RichTextStyle::operator==(const RichTextStyle& other) const {
    return letterSpacingSet == other.letterSpacingSet && fontSet == other.fontSet &&
           fontSizeSet == other.fontSizeSet && letterSpacing == other.letterSpacing &&
           font.family == other.font.family && font.style == other.font.style && font.font == other.font.font;
}

} // namespace orrery
