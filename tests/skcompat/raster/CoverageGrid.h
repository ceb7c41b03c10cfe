#pragma once

#include "src/raster/SpanSink.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orrery::test {

// A span sink that writes coverage into a width x height grid with its origin at (0, 0) and checks the
// sink contract on the way: rows in increasing y, spans in increasing x without overlap, inside the
// grid, no zero-coverage runs.
class CoverageGrid : public skc::SpanSink {
public:
    CoverageGrid(int width, int height);

    void blitRun(int y, int x, int count, uint8_t coverage) override;
    void blitCoverage(int y, int x, int count, const uint8_t* coverage) override;

    int width() const { return fWidth; }
    int height() const { return fHeight; }
    uint8_t at(int x, int y) const { return fCells[static_cast<size_t>(y * fWidth + x)]; }
    const std::vector<uint8_t>& cells() const { return fCells; }
    // Number of pixels with coverage c, and the sum of all coverage.
    int count(uint8_t c) const;
    long long total() const;
    // Sink calls received for row y.
    int callsInRow(int y) const { return fCalls[static_cast<size_t>(y)]; }
    // The widest single blitRun received.
    int longestRun() const { return fLongestRun; }

private:
    bool accept(int y, int x, int count);

    int fWidth;
    int fHeight;
    std::vector<uint8_t> fCells;
    std::vector<int> fCalls;
    int fLastY = -1 << 30;
    int fNextX = -1 << 30;
    int fLongestRun = 0;
};

} // namespace orrery::test
