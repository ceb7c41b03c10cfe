#pragma once

#include "src/base/FunctionRef.h"

#include <cstdint>

namespace skc {

// Receives the coverage the scan converter produces, row by row in increasing y and, within a row, in
// increasing x. Coverage is 0..255; spans never overlap and never leave the clip given to the converter.
class SpanSink {
public:
    virtual ~SpanSink() = default;
    // count pixels from (x, y) rightwards, all with the same coverage.
    virtual void blitRun(int y, int x, int count, uint8_t coverage) = 0;
    // count pixels from (x, y) rightwards, coverage[i] for pixel x + i.
    virtual void blitCoverage(int y, int x, int count, const uint8_t* coverage) = 0;
    // Rows [y, y + height), each with the pixel at x at leftAlpha, width fully covered pixels after it
    // and the next at rightAlpha (either alpha may be 0).
    virtual void blitAntiRect(int y, int x, int width, int height, uint8_t leftAlpha, uint8_t rightAlpha) {
        for (int row = y; row < y + height; ++row) {
            if (leftAlpha != 0) {
                this->blitRun(row, x, 1, leftAlpha);
            }
            if (width > 0) {
                this->blitRun(row, x + 1, width, 255);
            }
            if (rightAlpha != 0) {
                this->blitRun(row, x + 1 + width, 1, rightAlpha);
            }
        }
    }
};

// Produces coverage into the sink it is given (a scan conversion waiting for its destination).
using Scan = FunctionRef<void(SpanSink&)>;

} // namespace skc
