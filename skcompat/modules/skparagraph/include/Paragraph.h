#pragma once

#include "include/core/SkScalar.h"
#include "modules/skparagraph/include/Metrics.h"

#include <vector>

namespace skia {
namespace textlayout {

// Styled text shaped once and laid out into lines at a width.
class Paragraph {
public:
    virtual ~Paragraph() = default;

    // Breaks the text into lines no wider than the width (an unbounded width never wraps) and
    // aligns them.
    virtual void layout(SkScalar width) = 0;
    virtual void getLineMetrics(std::vector<LineMetrics>& metrics) = 0;

    SkScalar getMaxWidth() const { return fWidth; }
    SkScalar getHeight() const { return fHeight; }
    SkScalar getLongestLine() const { return fLongestLine; }

protected:
    SkScalar fWidth = 0;
    SkScalar fHeight = 0;
    SkScalar fLongestLine = 0;
};

} // namespace textlayout
} // namespace skia
