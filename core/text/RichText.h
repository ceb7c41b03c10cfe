#pragma once

#include "core/text/FontData.h"
#include "core/text/NamedFont.h"
#include "core/text/RichTextStyle.h"
#include "core/text/StyleRunMap.h"
#include "include/core/SkFontArguments.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orrery {

// Styled text: UTF-8 text, style runs over byte ranges, a base style and one paragraph style
// per line-feed-separated paragraph. Positions and counts are byte offsets; no operation looks
// at character boundaries. Ranges outside the text change nothing.
class RichText {
public:
    // Empty text with one unstyled run, the base style Lato Regular at 72 and one paragraph style.
    RichText();
    // The default with text set: the whole text carries a copy of the base style.
    explicit RichText(std::string_view text);
    RichText(const RichText&) = default;
    RichText(RichText&&) noexcept = default;
    RichText& operator=(const RichText&) = default;
    RichText& operator=(RichText&& other) noexcept;

    // Runs compare only when both carry a style, so unstyled text never equals other text.
    bool operator==(const RichText& other) const;

    void setText(std::string_view newText);
    // The new bytes take the style of the run that begins at pos, else of the run holding pos.
    void insertText(uint64_t pos, std::string_view newText);
    void eraseText(uint64_t pos, uint64_t count);
    // Overwrites bytes in place; runs and paragraph styles stay as they are.
    void replaceText(uint64_t pos, std::string_view newText);
    RichText slice(uint64_t pos, uint64_t count) const;
    void insertRichText(uint64_t pos, const RichText& source);
    // The stored style of the run holding pos, or the base style for an unstyled run.
    RichTextStyle getStyle(uint64_t pos) const;
    void setStyle(uint64_t from, uint64_t to, const RichTextStyle& style);
    void setBaseStyle(const RichTextStyle& style);
    // index must be less than the number of paragraph styles.
    const ParagraphStyle& paragraphStyle(uint64_t index) const;
    void setParagraphStyle(uint64_t index, const ParagraphStyle& style);

    // Range setters: each changes the runs of [from, to) and sets the matching override flag; on
    // an empty text they change the base style instead and set no flag.
    void setLetterSpacing(uint64_t from, uint64_t to, double spacing);
    void setFontSize(uint64_t from, uint64_t to, double size);
    void setFont(uint64_t from, uint64_t to, const NamedFont& font);
    void setFontStyle(uint64_t from, uint64_t to, const std::string& style);
    // Only the description's names are read; the typeface comes from the registry.
    void setFontData(uint64_t from, uint64_t to, const FontData& font);
    void setFontAxisValues(uint64_t from, uint64_t to,
                           const std::vector<SkFontArguments::VariationPosition::Coordinate>& coordinates);
    void setFontAxisValue(uint64_t from, uint64_t to,
                          SkFontArguments::VariationPosition::Coordinate coordinate);
    // Withdraw an override over a range of a non-empty text; the stored values stay.
    void clearFontOverride(uint64_t from, uint64_t to);
    void clearFontSizeOverride(uint64_t from, uint64_t to);
    void clearLetterSpacingOverride(uint64_t from, uint64_t to);
    // Whether the runs between a and b (either order) store more than one value.
    bool isMixedFontSize(uint64_t a, uint64_t b) const;
    bool isMixedLetterSpacing(uint64_t a, uint64_t b) const;
    bool isMixedFontFamily(uint64_t a, uint64_t b) const;
    bool isMixedFontStyle(uint64_t a, uint64_t b) const;

    std::string text;
    StyleRunMap styleRuns;
    RichTextStyle baseStyle;
    std::vector<ParagraphStyle> paragraphStyles;

private:
    template <typename ChangeRun, typename ChangeBase>
    void updateRange(uint64_t from, uint64_t to, ChangeRun changeRun, ChangeBase changeBase);
    template <typename ChangeRun> void clearRange(uint64_t from, uint64_t to, ChangeRun changeRun);
    template <typename Differs> bool isMixed(uint64_t a, uint64_t b, Differs differs) const;
    // Paragraph style k, or the last one when replaceText left fewer styles than paragraphs.
    const ParagraphStyle& paragraphStyleAt(uint64_t k) const;
};

} // namespace orrery
