#pragma once

#include "raster/SpanSink.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace skc {

// Gathers the coverage of one row, left to right, into as few sink calls as possible: long stretches of
// one value become one blitRun, short stretches of varying values are batched into one blitCoverage.
// Zero coverage is never sent.
class SpanEmitter {
public:
    explicit SpanEmitter(SpanSink& sink) : fSink(sink) {}

    void startRow(int y);
    // count pixels from x with coverage; x must not be left of the previous call's end.
    void add(int x, int count, uint8_t coverage);
    // Sends what is pending; call at the end of every row.
    void flush();

private:
    // Stretches shorter than this join a pending coverage buffer instead of starting a run.
    static constexpr int kShortRun = 4;

    SpanSink& fSink;
    std::vector<uint8_t> fValues;
    int fY = 0;
    int fX = 0;
    int fCount = 0;
    uint8_t fValue = 0;
    bool fUniform = true;
};

} // namespace skc
