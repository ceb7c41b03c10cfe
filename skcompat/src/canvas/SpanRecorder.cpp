#include "src/canvas/SpanRecorder.h"

#include <algorithm>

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

} // namespace skc
