#pragma once

#include "text/RichTextStyle.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orrery {

// Styled text: runs of styles by byte offset over a base style, with paragraph
// settings.
class RichText {
public:
    RichText();
    RichText(const RichText&) = default;
    RichText(RichText&&) noexcept = default;
    RichText& operator=(const RichText&) = default;
    RichText& operator=(RichText&& other) noexcept;

    // Runs compare only when both carry a style, so unstyled text never equals
    // other text.
    bool operator==(const RichText& other) const;

    std::string text;
    // A run reaches from its offset to the next run's offset, the last one to
    // totalLength.
    std::map<size_t, std::optional<RichTextStyle>> runs;
    size_t totalLength = 0;
    RichTextStyle baseStyle;
    std::vector<ParagraphStyle> paragraphStyles;
};

} // namespace orrery
