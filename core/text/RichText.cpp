#include "core/text/RichText.h"

#include "core/text/ScalableFont.h"
#include "core/text/TypefaceAxes.h"
#include "core/text/TypefaceLookup.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace orrery {

namespace {

// Sizes and letter spacings this close count as the same when rich text is inserted.
constexpr double kStyleTolerance = 1.0 / 4096.0;

uint64_t lineFeeds(std::string_view text) {
    return static_cast<uint64_t>(std::count(text.begin(), text.end(), '\n'));
}

// Whether pos lies inside a paragraph of the text rather than at its start: there is no line
// feed at or before it (and it is not 0), or the last one lies two or more bytes before it.
bool insideParagraph(const std::string& text, uint64_t pos) {
    if (text.empty()) {
        return false;
    }
    const size_t from = static_cast<size_t>(std::min<uint64_t>(text.size() - 1, pos));
    const size_t lineFeed = text.rfind('\n', from);
    if (lineFeed == std::string::npos) {
        return pos != 0;
    }
    return lineFeed + 2 <= pos;
}

} // namespace

RichText::RichText() : paragraphStyles(1) {
    baseStyle.fontData = {"Lato", "Regular",
                          MakeScalableFont(SameOldSameOldTypefaceWhichByTheWayIsLatoRegular(), 72.0f)};
}

RichText::RichText(std::string_view newText) : RichText() {
    setText(newText);
}

RichText& RichText::operator=(RichText&& other) noexcept {
    if (this == &other) {
        return *this;
    }
    text = std::move(other.text);
    styleRuns = std::move(other.styleRuns);
    baseStyle = std::move(other.baseStyle);
    paragraphStyles = std::move(other.paragraphStyles);
    return *this;
}

bool RichText::operator==(const RichText& other) const {
    const auto& runs = styleRuns.entries;
    const auto& otherRuns = other.styleRuns.entries;
    if (text != other.text || runs.size() != otherRuns.size()) {
        return false;
    }
    for (auto a = runs.begin(), b = otherRuns.begin(); a != runs.end(); ++a, ++b) {
        if (!a->second || !b->second || !(*a->second == *b->second) ||
            styleRuns.runEnd(a) != other.styleRuns.runEnd(b)) {
            return false;
        }
    }
    return paragraphStyles == other.paragraphStyles && baseStyle == other.baseStyle;
}

const ParagraphStyle& RichText::paragraphStyleAt(uint64_t k) const {
    static const ParagraphStyle none;
    if (paragraphStyles.empty()) {
        return none;
    }
    return paragraphStyles[static_cast<size_t>(std::min<uint64_t>(k, paragraphStyles.size() - 1))];
}

void RichText::setText(std::string_view newText) {
    eraseText(0, text.size());
    insertText(0, newText);
}

void RichText::insertText(uint64_t pos, std::string_view newText) {
    if (pos > text.size()) {
        return;
    }
    const bool wasEmpty = text.empty();
    const uint64_t k = lineFeeds(std::string_view(text).substr(0, pos));
    text.insert(static_cast<size_t>(pos), newText);
    styleRuns.openGap(pos, newText.size());
    if (wasEmpty && !newText.empty()) {
        styleRuns.split(0);
        const auto endRun = styleRuns.split(text.size());
        for (auto run = styleRuns.entries.begin(); run != endRun; ++run) {
            run->second = baseStyle;
        }
        styleRuns.mergeEqual(styleRuns.entries.begin(), styleRuns.entries.end());
        styleRuns.trimEnd();
    }
    const uint64_t m = lineFeeds(newText);
    if (m > 0) {
        const ParagraphStyle copy = paragraphStyleAt(k);
        const size_t after = paragraphStyles.empty()
                                 ? 0
                                 : static_cast<size_t>(std::min<uint64_t>(k, paragraphStyles.size() - 1)) + 1;
        paragraphStyles.insert(paragraphStyles.begin() + static_cast<std::ptrdiff_t>(after),
                               static_cast<size_t>(m), copy);
    }
}

void RichText::eraseText(uint64_t pos, uint64_t count) {
    if (pos > text.size() || count > text.size() - pos) {
        return;
    }
    if (count == text.size()) {
        baseStyle = getStyle(pos);
    }
    const uint64_t k = lineFeeds(std::string_view(text).substr(0, pos));
    const uint64_t m = lineFeeds(std::string_view(text).substr(pos, count));
    text.erase(static_cast<size_t>(pos), static_cast<size_t>(count));
    styleRuns.eraseRange(pos, count);
    if (m == 0) {
        return;
    }
    // The paragraph that keeps its style: the one holding pos when pos lies inside it, else the
    // one that followed the erased bytes.
    const uint64_t first = insideParagraph(text, pos) ? k + 1 : k;
    const size_t start = static_cast<size_t>(std::min<uint64_t>(first, paragraphStyles.size()));
    const size_t stop = static_cast<size_t>(std::min<uint64_t>(first + m, paragraphStyles.size()));
    paragraphStyles.erase(paragraphStyles.begin() + static_cast<std::ptrdiff_t>(start),
                          paragraphStyles.begin() + static_cast<std::ptrdiff_t>(stop));
    if (paragraphStyles.empty()) {
        paragraphStyles.emplace_back();
    }
}

void RichText::replaceText(uint64_t pos, std::string_view newText) {
    if (newText.empty() || pos > text.size() || newText.size() > text.size() - pos) {
        return;
    }
    text.replace(static_cast<size_t>(pos), newText.size(), newText);
}

RichText RichText::slice(uint64_t pos, uint64_t count) const {
    if (pos > text.size() || count > text.size() - pos) {
        return RichText();
    }
    if (text.empty()) {
        return *this;
    }
    RichText result(std::string_view(text).substr(static_cast<size_t>(pos), static_cast<size_t>(count)));
    result.setBaseStyle(baseStyle);
    const uint64_t stop = pos + count;
    const auto holder = styleRuns.runAt(pos);
    for (auto run = holder; run != styleRuns.entries.end() && (run == holder || run->first < stop); ++run) {
        if (!run->second) {
            continue;
        }
        const uint64_t from = std::max(run->first, pos) - pos;
        const uint64_t to = std::min(styleRuns.runEnd(run), stop) - pos;
        result.setStyle(from, std::max(from, to), *run->second);
    }
    const uint64_t k = lineFeeds(std::string_view(text).substr(0, pos));
    const uint64_t m = lineFeeds(result.text);
    result.paragraphStyles.clear();
    for (uint64_t i = 0; i <= m; ++i) {
        result.paragraphStyles.push_back(paragraphStyleAt(k + i));
    }
    return result;
}

void RichText::insertRichText(uint64_t pos, const RichText& source) {
    if (pos > text.size()) {
        return;
    }
    const bool wasEmpty = text.empty();
    insertText(pos, source.text);
    const RichTextStyle& sourceBase = source.baseStyle;
    if (wasEmpty) {
        baseStyle = sourceBase;
    }
    for (auto run = source.styleRuns.entries.begin(); run != source.styleRuns.entries.end(); ++run) {
        if (!run->second) {
            continue;
        }
        const uint64_t from = run->first + pos;
        const uint64_t to = source.styleRuns.runEnd(run) + pos;
        if (wasEmpty) {
            setStyle(from, to, *run->second);
            continue;
        }
        // The run's look as the source shows it, flagged wherever it differs from this text's base.
        const RichTextStyle& style = *run->second;
        RichTextStyle resolved = style;
        resolved.letterSpacing = style.letterSpacingOverride ? style.letterSpacing : sourceBase.letterSpacing;
        resolved.fontData = style.fontOverride ? style.fontData : sourceBase.fontData;
        resolved.fontData.font.setSize(style.fontSizeOverride ? style.fontData.font.getSize()
                                                              : sourceBase.fontData.font.getSize());
        if (resolved.fontData.font.getTypeface() != baseStyle.fontData.font.getTypeface()) {
            resolved.fontOverride = true;
        }
        if (!(std::fabs(static_cast<double>(resolved.fontData.font.getSize()) -
                        baseStyle.fontData.font.getSize()) <= kStyleTolerance)) {
            resolved.fontSizeOverride = true;
        }
        const double spacing = static_cast<float>(resolved.letterSpacing);
        const double baseSpacing = static_cast<float>(baseStyle.letterSpacing);
        if (!(std::fabs(spacing - baseSpacing) <= kStyleTolerance)) {
            resolved.letterSpacingOverride = true;
        }
        setStyle(from, to, resolved);
    }

    // Paragraphs that the inserted text begins or ends take the source's paragraph styles, unless
    // the insertion lands inside them.
    const uint64_t end = pos + source.text.size();
    const uint64_t k = lineFeeds(std::string_view(text).substr(0, pos));
    const uint64_t m = lineFeeds(source.text);
    const bool inside = insideParagraph(text, pos);
    uint64_t first = k;
    uint64_t count = m + 1;
    if (inside) {
        ++first;
        --count;
    }
    const size_t tailEnd = text.find('\n', static_cast<size_t>(end));
    const bool tailHasText = (tailEnd == std::string::npos ? text.size() : tailEnd) > end;
    if (tailHasText && count > 0) {
        --count;
    }
    if (source.paragraphStyles.empty()) {
        return;
    }
    const uint64_t lastSource = source.paragraphStyles.size() - 1;
    for (uint64_t i = 0; i < count; ++i) {
        const uint64_t index = first + i;
        if (index >= paragraphStyles.size()) {
            break;
        }
        // Inside a paragraph, the following ones begin with the source's second paragraph.
        const uint64_t sourceIndex = std::min(inside ? i + 1 : i, lastSource);
        paragraphStyles[static_cast<size_t>(index)] =
            source.paragraphStyles[static_cast<size_t>(sourceIndex)];
    }
}

RichTextStyle RichText::getStyle(uint64_t pos) const {
    const auto run = styleRuns.runAt(pos);
    if (run == styleRuns.entries.end() || !run->second) {
        return baseStyle;
    }
    return *run->second;
}

template <typename ChangeRun, typename ChangeBase>
void RichText::updateRange(uint64_t from, uint64_t to, ChangeRun changeRun, ChangeBase changeBase) {
    if (from > text.size() || to > text.size()) {
        return;
    }
    if (text.empty()) {
        changeBase(baseStyle);
        return;
    }
    clearRange(from, to, changeRun);
}

template <typename ChangeRun> void RichText::clearRange(uint64_t from, uint64_t to, ChangeRun changeRun) {
    if (text.empty() || from > text.size() || to > text.size() || from >= to) {
        return;
    }
    styleRuns.split(from);
    const auto stop = styleRuns.split(to);
    auto first = styleRuns.entries.find(from);
    for (auto run = first; run != stop; ++run) {
        if (!run->second) {
            run->second = baseStyle;
        }
        changeRun(*run->second);
    }
    if (first != styleRuns.entries.begin()) {
        --first;
    }
    styleRuns.mergeEqual(first, std::next(stop));
    styleRuns.trimEnd();
}

void RichText::setStyle(uint64_t from, uint64_t to, const RichTextStyle& style) {
    updateRange(
        from, to, [&](RichTextStyle& run) { run = style; }, [&](RichTextStyle& base) { base = style; });
}

void RichText::setBaseStyle(const RichTextStyle& style) {
    baseStyle = style;
}

const ParagraphStyle& RichText::paragraphStyle(uint64_t index) const {
    return paragraphStyles[static_cast<size_t>(index)];
}

void RichText::setParagraphStyle(uint64_t index, const ParagraphStyle& style) {
    if (index < paragraphStyles.size()) {
        paragraphStyles[static_cast<size_t>(index)] = style;
    }
}

void RichText::setLetterSpacing(uint64_t from, uint64_t to, double spacing) {
    updateRange(
        from, to,
        [&](RichTextStyle& run) {
            run.letterSpacing = spacing;
            run.letterSpacingOverride = true;
        },
        [&](RichTextStyle& base) { base.letterSpacing = spacing; });
}

void RichText::setFontSize(uint64_t from, uint64_t to, double size) {
    updateRange(
        from, to,
        [&](RichTextStyle& run) {
            run.fontData.font.setSize(static_cast<float>(size));
            run.fontSizeOverride = true;
        },
        [&](RichTextStyle& base) { base.fontData.font.setSize(static_cast<float>(size)); });
}

void RichText::setFont(uint64_t from, uint64_t to, const NamedFont& font) {
    updateRange(
        from, to,
        [&](RichTextStyle& run) {
            run.fontData = font;
            run.fontOverride = true;
            run.fontSizeOverride = true;
        },
        [&](RichTextStyle& base) { base.fontData = font; });
}

void RichText::setFontStyle(uint64_t from, uint64_t to, const std::string& style) {
    const auto change = [&](RichTextStyle& target) {
        target.fontData.style = style;
        target.fontData.font =
            MakeScalableFont(makeTypeface(target.fontData.family, style), target.fontData.font.getSize());
    };
    updateRange(
        from, to,
        [&](RichTextStyle& run) {
            change(run);
            run.fontOverride = true;
        },
        change);
}

void RichText::setFontData(uint64_t from, uint64_t to, const FontData& font) {
    const auto change = [&](RichTextStyle& target) {
        target.fontData.family = font.font;
        target.fontData.style = font.style;
        target.fontData.font =
            MakeScalableFont(makeTypeface(font.font, font.style), target.fontData.font.getSize());
    };
    updateRange(
        from, to,
        [&](RichTextStyle& run) {
            change(run);
            run.fontOverride = true;
        },
        change);
}

void RichText::setFontAxisValues(
    uint64_t from, uint64_t to,
    const std::vector<SkFontArguments::VariationPosition::Coordinate>& coordinates) {
    const auto change = [&](RichTextStyle& target) {
        target.fontData.font =
            MakeScalableFont(typefaceWithAxes(target.fontData.font.refTypeface(), coordinates),
                             target.fontData.font.getSize());
    };
    updateRange(
        from, to,
        [&](RichTextStyle& run) {
            change(run);
            run.fontOverride = true;
        },
        change);
}

void RichText::setFontAxisValue(uint64_t from, uint64_t to,
                                SkFontArguments::VariationPosition::Coordinate coordinate) {
    const auto change = [&](RichTextStyle& target) {
        const sk_sp<SkTypeface> typeface = target.fontData.font.refTypeface();
        std::vector<AxisValue> values = axisValuesForTypeface(typeface.get());
        const auto axis = std::find_if(values.begin(), values.end(),
                                       [&](const AxisValue& value) { return value.axis == coordinate.axis; });
        if (axis != values.end()) {
            axis->value = coordinate.value;
        }
        target.fontData.font =
            MakeScalableFont(typefaceWithAxes(typeface, values), target.fontData.font.getSize());
    };
    updateRange(
        from, to,
        [&](RichTextStyle& run) {
            change(run);
            run.fontOverride = true;
        },
        change);
}

void RichText::clearFontOverride(uint64_t from, uint64_t to) {
    clearRange(from, to, [](RichTextStyle& run) { run.fontOverride = false; });
}

void RichText::clearFontSizeOverride(uint64_t from, uint64_t to) {
    clearRange(from, to, [](RichTextStyle& run) { run.fontSizeOverride = false; });
}

void RichText::clearLetterSpacingOverride(uint64_t from, uint64_t to) {
    clearRange(from, to, [](RichTextStyle& run) { run.letterSpacingOverride = false; });
}

template <typename Differs> bool RichText::isMixed(uint64_t a, uint64_t b, Differs differs) const {
    if (text.empty()) {
        return false;
    }
    if (a > b) {
        std::swap(a, b);
    }
    const RichTextStyle reference = getStyle(a);
    for (auto run = styleRuns.runAt(a); run != styleRuns.entries.end() && run->first < b; ++run) {
        if (differs(reference, run->second ? *run->second : baseStyle)) {
            return true;
        }
    }
    return false;
}

bool RichText::isMixedFontSize(uint64_t a, uint64_t b) const {
    return isMixed(a, b, [](const RichTextStyle& x, const RichTextStyle& y) {
        return x.fontData.font.getSize() != y.fontData.font.getSize();
    });
}

bool RichText::isMixedLetterSpacing(uint64_t a, uint64_t b) const {
    return isMixed(a, b, [](const RichTextStyle& x, const RichTextStyle& y) {
        return x.letterSpacing != y.letterSpacing;
    });
}

bool RichText::isMixedFontFamily(uint64_t a, uint64_t b) const {
    return isMixed(a, b, [](const RichTextStyle& x, const RichTextStyle& y) {
        return x.fontData.family != y.fontData.family;
    });
}

bool RichText::isMixedFontStyle(uint64_t a, uint64_t b) const {
    return isMixed(a, b, [](const RichTextStyle& x, const RichTextStyle& y) {
        return x.fontData.style != y.fontData.style;
    });
}

} // namespace orrery
