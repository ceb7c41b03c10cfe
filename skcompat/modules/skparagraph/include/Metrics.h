#pragma once

#include <cstddef>

namespace skia {
namespace textlayout {

// One laid-out line: its text (UTF-16 indices), vertical metrics from the top of the
// paragraph, and its horizontal place. Height and width are rounded to hundredths.
class LineMetrics {
public:
    size_t fStartIndex = 0;
    size_t fEndIndex = 0;
    size_t fEndExcludingWhitespaces = 0;
    size_t fEndIncludingNewline = 0;
    bool fHardBreak = false;

    double fAscent = 0;
    double fDescent = 0;
    double fUnscaledAscent = 0;
    double fHeight = 0;
    double fWidth = 0;
    double fLeft = 0;
    // From the top of the paragraph: the line's top plus its height less its descent.
    double fBaseline = 0;
    size_t fLineNumber = 0;
};

} // namespace textlayout
} // namespace skia
