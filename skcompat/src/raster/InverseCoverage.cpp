#include "src/raster/InverseCoverage.h"

#include "src/raster/CoverageRow.h"

#include <algorithm>
#include <cstring>

namespace skc {

namespace {

// The pending row, kept per thread for the next fill.
thread_local std::vector<uint8_t> tRow;

} // namespace

InverseCoverage::InverseCoverage(SpanSink& sink, const SkIRect& clip, bool snap)
    : fSink(sink), fClip(clip), fNext(clip.fTop), fSnap(snap), fRow(tRow) {
    fRow.assign(static_cast<size_t>(std::max(clip.width(), 0)), 0);
}

void InverseCoverage::moveTo(int y) {
    if (fHasRow && y != fNext) {
        for (uint8_t& v : fRow) {
            v = static_cast<uint8_t>(255 - v);
        }
        if (fSnap) {
            snapSums(fRow.data(), fClip.width());
        }
        fSink.blitCoverage(fNext, fClip.fLeft, fClip.width(), fRow.data());
        std::memset(fRow.data(), 0, fRow.size());
        fHasRow = false;
        ++fNext;
    }
    for (; fNext < y; ++fNext) {
        fSink.blitRun(fNext, fClip.fLeft, fClip.width(), 255);
    }
    fHasRow = true;
}

void InverseCoverage::blitRun(int y, int x, int count, uint8_t coverage) {
    this->moveTo(y);
    std::memset(fRow.data() + (x - fClip.fLeft), coverage, static_cast<size_t>(count));
}

void InverseCoverage::blitCoverage(int y, int x, int count, const uint8_t* coverage) {
    this->moveTo(y);
    std::memcpy(fRow.data() + (x - fClip.fLeft), coverage, static_cast<size_t>(count));
}

void InverseCoverage::finish() {
    this->moveTo(fClip.fBottom);
    fHasRow = false;
}

} // namespace skc
