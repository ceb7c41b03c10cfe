#pragma once

#include "core/text/RichTextStyle.h"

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
    // The default with text set: one run over the whole text, carrying a copy of the base style.
    explicit RichText(const std::string& text);
    RichText(const RichText&) = default;
    RichText(RichText&&) noexcept = default;
    RichText& operator=(const RichText&) = default;
    RichText& operator=(RichText&& other) noexcept;

    // Runs compare only when both carry a style, so unstyled text never equals
    // other text.
    bool operator==(const RichText& other) const;

    // Replaces the text; its runs become one run carrying a copy of the base style.
    void setText(const std::string& newText);

    // Gives the bytes [start, end) the whole style (flags included), splitting runs at start and end and
    // merging equal neighbours. Offsets beyond the text change nothing; on an empty text the style becomes
    // the base style.
    void setStyle(size_t start, size_t end, const RichTextStyle& style);

    std::string text;
    // A run reaches from its offset to the next run's offset, the last one to
    // totalLength.
    std::map<size_t, std::optional<RichTextStyle>> runs;
    size_t totalLength = 0;
    RichTextStyle baseStyle;
    std::vector<ParagraphStyle> paragraphStyles;

private:
    // Makes a run start at offset, carrying the style of the run it falls into.
    void splitAt(size_t offset);
    void mergeEqualNeighbours();
};

} // namespace orrery
