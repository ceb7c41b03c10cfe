#pragma once

#include "core/text/NamedFont.h"
#include "core/text/TextAlignment.h"

namespace orrery {

// The style of a run of rich text, and the base style. A run's property applies only when its
// override flag is set; otherwise the base style's shows.
struct RichTextStyle {
    double letterSpacing = 0.0;
    NamedFont fontData;
    bool letterSpacingOverride = false;
    bool fontOverride = false;
    bool fontSizeOverride = false;

    // Flags, letter spacing (a NaN equals nothing), names and skia fonts all equal.
    bool operator==(const RichTextStyle& other) const;
};

// The settings of one paragraph of rich text.
struct ParagraphStyle {
    // Extra distance between lines, in units of the font size.
    double lineSpacing = 0.0;
    HAlign horizontalAlignment = HAlign::Left;

    bool operator==(const ParagraphStyle&) const = default;
};

} // namespace orrery
