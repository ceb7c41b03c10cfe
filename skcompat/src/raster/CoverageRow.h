#pragma once

#include "src/raster/SpanEmitter.h"
#include "src/raster/SpanSink.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace skc {

// The row the analytic scan converter is filling. Coverage arrives in two ways, as in skia: written
// directly for strips a whole row tall, or added up (pinned at 255) from strips a fraction of a row
// tall. When snapSums is set (skia's run-based accumulation) the sums are kept apart from what was
// written, have values within 8 of 0 or 255 snapped to them, and cover a pixel that was also written
// as a second layer would (skia blits them after the written coverage); for small paths (its mask)
// everything is summed as it comes. Rows go to the sink in increasing y, each as few runs as
// possible; fully covered stretches stay runs.
// Values this close to empty or full are taken as empty or full, as skia's run accumulation does.
void snapSums(uint8_t* values, int count);

class CoverageRow {
public:
    // [left, right): the pixels any contribution may touch.
    void begin(SpanSink& sink, int left, int right, bool snapSums);
    // Sends the pending row.
    void finish();

    // Starts row y, sending the pending row when it is another.
    void setRow(int y) {
        if (y != fY) {
            this->flush();
            fY = y;
        }
    }
    int row() const { return fY; }

    void add(int x, uint8_t alpha) {
        if (fSnapSums) {
            this->putSum(x, alpha);
        } else {
            this->put(x, alpha);
        }
    }
    void add(int x, int count, uint8_t alpha);
    void add(int x, const uint8_t* alphas, int count);

    // Whole-row contributions: count pixels fully covered, one pixel, several.
    void setFull(int x, int count);
    void set(int x, uint8_t alpha) { this->put(x, alpha); }
    void set(int x, const uint8_t* alphas, int count);

    // Rows [y, y + height) with the pixel at x alpha left, full coverage over [x + 1, x + 1 + width)
    // and alpha right after it; sent at once.
    void setRect(int x, int y, int width, int height, uint8_t left, uint8_t right);

private:
    void put(int x, uint8_t alpha) {
        if (alpha == 0) {
            return;
        }
        uint8_t& value = fAlpha[static_cast<size_t>(x - fLeft)];
        value = static_cast<uint8_t>(value + alpha > 255 ? 255 : value + alpha);
        fMin = x < fMin ? x : fMin;
        fMax = x >= fMax ? x + 1 : fMax;
    }
    void putSum(int x, uint8_t alpha) {
        if (alpha == 0) {
            return;
        }
        uint8_t& value = fSum[static_cast<size_t>(x - fLeft)];
        value = static_cast<uint8_t>(value + alpha > 255 ? 255 : value + alpha);
        fSumMin = x < fSumMin ? x : fSumMin;
        fSumMax = x >= fSumMax ? x + 1 : fSumMax;
    }
    // Adds count values into values (pinned at 255).
    static void addValues(uint8_t* values, const uint8_t* alphas, int count);
    // Lays the snapped sums over the written coverage.
    void mergeSums();
    void flush();
    void clear();
    // Sends the values over [from, to) less their zero ends.
    void sendValues(int from, int to);

    // Stretches of partial values up to this long are sent as they are, longer ones as runs.
    static constexpr int kDirectValues = 32;
    // Zero bytes past the row's width, so scans may read whole vectors beyond its end.
    static constexpr size_t kPadding = 32;

    SpanSink* fSink = nullptr;
    SpanEmitter fEmitter;
    int fLeft = 0;
    int fRight = 0;
    bool fSnapSums = false;
    int fY = 0;
    // Summed or written partial coverage over [fMin, fMax), indexed from fLeft; zero elsewhere.
    std::vector<uint8_t> fAlpha;
    int fMin = 0;
    int fMax = 0;
    // Added coverage over [fSumMin, fSumMax) while snapSums is set; zero elsewhere.
    std::vector<uint8_t> fSum;
    int fSumMin = 0;
    int fSumMax = 0;
    // Fully covered stretches [start, end) of the row.
    std::vector<std::pair<int, int>> fFull;
};

} // namespace skc
