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

    SkScalar getHeight() const { return fHeight; }

protected:
    SkScalar fHeight = 0;
};

} // namespace textlayout
} // namespace skia
