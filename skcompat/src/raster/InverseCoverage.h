#pragma once

#include "include/core/SkRect.h"
#include "src/raster/SpanSink.h"

#include <cstdint>
#include <vector>

namespace skc {

// Turns the coverage of a shape into the coverage of everything else within clip: each row the shape
// reaches goes on as 255 less its values (snapped near empty and full when snap is set), every other
// row of clip as fully covered. Rows must arrive as a SpanSink's do; finish() sends what is left.
class InverseCoverage final : public SpanSink {
public:
    InverseCoverage(SpanSink& sink, const SkIRect& clip, bool snap);

    void blitRun(int y, int x, int count, uint8_t coverage) override;
    void blitCoverage(int y, int x, int count, const uint8_t* coverage) override;
    void finish();

private:
    // Sends the pending row and the untouched rows before y.
    void moveTo(int y);

    SpanSink& fSink;
    SkIRect fClip;
    // The next row to send; the pending row, when fHasRow, is fNext.
    int fNext;
    bool fHasRow = false;
    bool fSnap;
    std::vector<uint8_t>& fRow;
};

} // namespace skc
