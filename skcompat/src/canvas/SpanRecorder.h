#pragma once

#include "src/raster/SpanSink.h"

#include <cstdint>
#include <vector>

namespace skc {

// Keeps the coverage of one scan so it can be composited later, row band by row band, on several
// threads (the scan converter itself is sequential).
class SpanRecorder final : public SpanSink {
public:
    void blitRun(int y, int x, int count, uint8_t coverage) override;
    void blitCoverage(int y, int x, int count, const uint8_t* coverage) override;

    // Pixels covered by the recorded spans.
    int64_t pixelCount() const { return fPixelCount; }

    // Sends the recorded spans of rows [top, bottom) to sink, in their original order.
    void replay(int top, int bottom, SpanSink& sink) const;

    // Forgets the spans, keeping the memory.
    void clear();

    // A recorder of the calling thread's own, for one draw at a time (a draw made while another records,
    // such as a picture drawn for a shader, gets another); it comes back cleared.
    class Scratch {
    public:
        Scratch();
        ~Scratch();
        Scratch(const Scratch&) = delete;
        Scratch& operator=(const Scratch&) = delete;
        SpanRecorder& get() { return *fRecorder; }

    private:
        SpanRecorder* fRecorder;
    };

private:
    struct Span {
        int y;
        int x;
        int count;
        // Offset into fCoverage, or kRun when every pixel has runCoverage.
        uint32_t offset;
        uint8_t runCoverage;
    };
    static constexpr uint32_t kRun = UINT32_MAX;

    std::vector<Span> fSpans;
    std::vector<uint8_t> fCoverage;
    int64_t fPixelCount = 0;
};

} // namespace skc
