#pragma once

#include "include/core/SkFont.h"

#include <cstdint>
#include <string>

namespace orrery {

// The style of a run of rich text; the flags say which settings the run
// overrides.
struct RichTextStyle {
    // A face by its names together with the skia font made from it.
    struct Font {
        std::string family;
        std::string style;
        SkFont font;
    };

    double letterSpacing = 0.0;
    Font font;
    bool letterSpacingSet = false;
    bool fontSet = false;
    bool fontSizeSet = false;

    bool operator==(const RichTextStyle& other) const;
};

// The paragraph settings of rich text.
struct ParagraphStyle {
    double lineSpacing = 0.0;
    int32_t alignment = 0;

    bool operator==(const ParagraphStyle&) const = default;
};

} // namespace orrery
