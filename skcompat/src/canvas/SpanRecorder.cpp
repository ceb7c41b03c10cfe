#include "src/canvas/SpanRecorder.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace skc {

void SpanRecorder::blitRun(int y, int x, int count, uint8_t coverage) {
    fSpans.push_back({y, x, count, kRun, coverage});
    fPixelCount += count;
}

void SpanRecorder::blitCoverage(int y, int x, int count, const uint8_t* coverage) {
    fSpans.push_back({y, x, count, static_cast<uint32_t>(fCoverage.size()), 0});
    fPixelCount += count;
    fCoverage.insert(fCoverage.end(), coverage, coverage + count);
}

void SpanRecorder::replay(int top, int bottom, SpanSink& sink) const {
    auto first = std::lower_bound(fSpans.begin(), fSpans.end(), top,
                                  [](const Span& span, int y) { return span.y < y; });
    for (auto span = first; span != fSpans.end() && span->y < bottom; ++span) {
        if (span->offset == kRun) {
            sink.blitRun(span->y, span->x, span->count, span->runCoverage);
        } else {
            sink.blitCoverage(span->y, span->x, span->count, fCoverage.data() + span->offset);
        }
    }
}

void SpanRecorder::clear() {
    // An exceptionally large draw does not leave its memory behind.
    constexpr size_t kKeptBytes = size_t(16) << 20;
    if (fSpans.capacity() * sizeof(Span) + fCoverage.capacity() > kKeptBytes) {
        std::vector<Span>().swap(fSpans);
        std::vector<uint8_t>().swap(fCoverage);
    }
    fSpans.clear();
    fCoverage.clear();
    fPixelCount = 0;
}

namespace {

// The calling thread's recorders, one per draw in progress.
struct ScratchRecorders {
    std::vector<std::unique_ptr<SpanRecorder>> recorders;
    size_t inUse = 0;
};
thread_local ScratchRecorders tScratch;

} // namespace

SpanRecorder::Scratch::Scratch() {
    ScratchRecorders& scratch = tScratch;
    if (scratch.inUse == scratch.recorders.size()) {
        scratch.recorders.push_back(std::make_unique<SpanRecorder>());
    }
    fRecorder = scratch.recorders[scratch.inUse++].get();
}

SpanRecorder::Scratch::~Scratch() {
    fRecorder->clear();
    --tScratch.inUse;
}

} // namespace skc
