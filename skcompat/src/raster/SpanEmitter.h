#pragma once

#include "src/raster/SpanSink.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace skc {

// Gathers the coverage of one row, left to right, into as few sink calls as possible: long stretches of
// one value become one blitRun, short stretches of varying values are batched into one blitCoverage.
// Zero coverage is never sent. Keep one and begin() it per draw, so its buffer is reused.
class SpanEmitter {
public:
    // maxWidth: the widest row the draw can produce (the clip's width).
    void begin(SpanSink& sink, int maxWidth) {
        fSink = &sink;
        if (fValues.size() < static_cast<size_t>(maxWidth)) {
            fValues.resize(static_cast<size_t>(maxWidth));
        }
        fCount = 0;
    }

    void startRow(int y) {
        fY = y;
        fCount = 0;
    }

    // count pixels from x with coverage; x must not be left of the previous call's end.
    void add(int x, int count, uint8_t coverage) {
        if (count <= 0) {
            return;
        }
        if (fCount > 0 && x == fX + fCount && coverage != 0) {
            if (fUniform && fValue == coverage) {
                fCount += count;
                return;
            }
            if (count < kShortRun && (!fUniform || fCount < kShortRun)) {
                if (fUniform) {
                    std::memset(fValues.data(), fValue, static_cast<size_t>(fCount));
                    fUniform = false;
                }
                uint8_t* values = fValues.data() + fCount;
                for (int i = 0; i < count; ++i) {
                    values[i] = coverage;
                }
                fCount += count;
                return;
            }
        }
        this->restart(x, count, coverage);
    }

    // count pixels from x with coverage values[i] each, x not left of the previous call's end.
    void add(int x, const uint8_t* values, int count) {
        for (int i = 0; i < count;) {
            const int j = i + sameValues(values + i, count - i);
            this->add(x + i, j - i, values[i]);
            i = j;
        }
    }

    // Sends what is pending; call at the end of every row.
    void flush();

private:
    // How many of the count values from values[0] on equal it (at least 1), eight at a time.
    static int sameValues(const uint8_t* values, int count) {
        const uint64_t pattern = values[0] * 0x0101010101010101ull;
        int n = 1;
        while (n + 8 <= count) {
            uint64_t chunk;
            std::memcpy(&chunk, values + n, 8);
            if (chunk != pattern) {
                break;
            }
            n += 8;
        }
        while (n < count && values[n] == values[0]) {
            ++n;
        }
        return n;
    }

    // Flushes, then starts a run (or nothing, for zero coverage).
    void restart(int x, int count, uint8_t coverage);

    // Stretches shorter than this join a pending coverage buffer instead of starting a run.
    static constexpr int kShortRun = 4;

    SpanSink* fSink = nullptr;
    std::vector<uint8_t> fValues;
    int fY = 0;
    int fX = 0;
    int fCount = 0;
    uint8_t fValue = 0;
    bool fUniform = true;
};

} // namespace skc
