#include "text/RichText.h"

#include "text/ScalableFont.h"

#include <iterator>
#include <utility>

namespace orrery {

RichText::RichText() : runs{{0, std::nullopt}}, paragraphStyles(1) {
    baseStyle.font.family = "Lato";
    baseStyle.font.style = "Regular";
    baseStyle.font.font = MakeScalableFont(SameOldSameOldTypefaceWhichByTheWayIsLatoRegular(), 72.0f);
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

} // namespace orrery
