#include "core/text/RichTextStyle.h"

namespace orrery {

bool RichTextStyle::operator==(const RichTextStyle& other) const {
    return letterSpacingOverride == other.letterSpacingOverride && fontOverride == other.fontOverride &&
           fontSizeOverride == other.fontSizeOverride && letterSpacing == other.letterSpacing &&
           fontData.family == other.fontData.family && fontData.style == other.fontData.style &&
           fontData.font == other.fontData.font;
}

} // namespace orrery
