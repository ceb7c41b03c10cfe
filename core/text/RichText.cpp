#include "core/text/RichText.h"

#include "core/text/ScalableFont.h"

#include <iterator>
#include <utility>

namespace orrery {

RichText::RichText() : runs{{0, std::nullopt}}, paragraphStyles(1) {
    baseStyle.font.family = "Lato";
    baseStyle.font.style = "Regular";
    baseStyle.font.font = MakeScalableFont(SameOldSameOldTypefaceWhichByTheWayIsLatoRegular(), 72.0f);
}

RichText::RichText(const std::string& text) : RichText() {
    setText(text);
}

RichText& RichText::operator=(RichText&& other) noexcept {
    if (this == &other)
        return *this;
    text = std::move(other.text);
    runs = std::move(other.runs);
    totalLength = other.totalLength;
    baseStyle = std::move(other.baseStyle);
    paragraphStyles = std::move(other.paragraphStyles);
    return *this;
}

bool RichText::operator==(const RichText& other) const {
    if (text != other.text || runs.size() != other.runs.size())
        return false;
    for (auto a = runs.begin(), b = other.runs.begin(); a != runs.end(); ++a, ++b) {
        if (!a->second || !b->second || !(*a->second == *b->second))
            return false;
        const auto nextA = std::next(a);
        const auto nextB = std::next(b);
        const size_t endA = nextA == runs.end() ? totalLength : nextA->first;
        const size_t endB = nextB == other.runs.end() ? other.totalLength : nextB->first;
        if (endA != endB)
            return false;
    }
    return paragraphStyles == other.paragraphStyles && baseStyle == other.baseStyle;
}

void RichText::setText(const std::string& newText) {
    text = newText;
    totalLength = text.size();
    runs.clear();
    runs.emplace(0, baseStyle);
}

void RichText::setStyle(size_t start, size_t end, const RichTextStyle& style) {
    if (start > text.size() || end > text.size())
        return;
    if (text.empty()) {
        baseStyle = style;
        return;
    }
    if (start >= end)
        return;
    splitAt(start);
    splitAt(end);
    for (auto run = runs.lower_bound(start); run != runs.end() && run->first < end; ++run)
        run->second = style;
    mergeEqualNeighbours();
}

void RichText::splitAt(size_t offset) {
    // Every text has a run at 0, so every offset falls into one.
    if (runs.empty() || runs.begin()->first != 0)
        runs.emplace(0, std::nullopt);
    if (offset >= totalLength || runs.contains(offset))
        return;
    const auto containing = std::prev(runs.upper_bound(offset));
    runs.emplace_hint(std::next(containing), offset, containing->second);
}

void RichText::mergeEqualNeighbours() {
    if (runs.empty())
        return;
    for (auto previous = runs.begin(), run = std::next(previous); run != runs.end();) {
        const bool same = previous->second.has_value() == run->second.has_value() &&
                          (!run->second || *previous->second == *run->second);
        if (same) {
            run = runs.erase(run);
        } else {
            previous = run;
            ++run;
        }
    }
}

} // namespace orrery
