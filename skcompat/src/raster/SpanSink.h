#pragma once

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
};

} // namespace skc
