#include "src/raster/CoverageRow.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace skc {

namespace {

// Sums this close to empty or full are taken as empty or full, as skia's run accumulation does.
uint8_t snapSum(uint8_t alpha) {
    return alpha > 247 ? 255 : alpha < 8 ? 0 : alpha;
}

} // namespace

void CoverageRow::begin(SpanSink& sink, int left, int right, bool snapSums) {
    fSink = &sink;
    fLeft = left;
    fRight = right;
    fSnapSums = snapSums;
    const size_t width = static_cast<size_t>(std::max(right - left, 0));
    if (fAlpha.size() < width) {
        fAlpha.resize(width, 0);
    }
    fEmitter.begin(sink, static_cast<int>(width));
    fY = INT_MIN;
    fMin = INT_MAX;
    fMax = INT_MIN;
    fSummed = false;
    fFull.clear();
}

void CoverageRow::finish() {
    this->flush();
    fY = INT_MIN;
}

void CoverageRow::add(int x, int count, uint8_t alpha) {
    fSummed = true;
    if (count <= 0 || alpha == 0) {
        return;
    }
    uint8_t* values = fAlpha.data() + (x - fLeft);
    for (int i = 0; i < count; ++i) {
        const unsigned sum = values[i] + alpha;
        values[i] = static_cast<uint8_t>(sum > 255 ? 255 : sum);
    }
    fMin = std::min(fMin, x);
    fMax = std::max(fMax, x + count);
}

void CoverageRow::add(int x, const uint8_t* alphas, int count) {
    fSummed = true;
    this->set(x, alphas, count);
}

void CoverageRow::set(int x, const uint8_t* alphas, int count) {
    if (count <= 0) {
        return;
    }
    uint8_t* values = fAlpha.data() + (x - fLeft);
    for (int i = 0; i < count; ++i) {
        const unsigned sum = values[i] + alphas[i];
        values[i] = static_cast<uint8_t>(sum > 255 ? 255 : sum);
    }
    fMin = std::min(fMin, x);
    fMax = std::max(fMax, x + count);
}

void CoverageRow::setFull(int x, int count) {
    if (count <= 0) {
        return;
    }
    if (!fFull.empty() && fFull.back().second >= x && fFull.back().first <= x) {
        fFull.back().second = std::max(fFull.back().second, x + count);
    } else {
        fFull.emplace_back(x, x + count);
    }
}

void CoverageRow::setRect(int x, int y, int width, int height, uint8_t left, uint8_t right) {
    this->flush();
    fSink->blitAntiRect(y, x, width, height, left, right);
    fY = INT_MIN;
}

void CoverageRow::emitValues(int from, int to) {
    from = std::max(from, fMin);
    to = std::min(to, fMax);
    if (from < to) {
        fEmitter.add(from, fAlpha.data() + (from - fLeft), to - from);
    }
}

void CoverageRow::flush() {
    if (fMin >= fMax && fFull.empty()) {
        return;
    }
    if (fSummed && fSnapSums) {
        for (int x = fMin; x < fMax; ++x) {
            uint8_t& value = fAlpha[static_cast<size_t>(x - fLeft)];
            value = snapSum(value);
        }
    }
    if (fFull.size() <= 1) {
        this->flushSimple();
        return;
    }
    std::sort(fFull.begin(), fFull.end());
    fEmitter.startRow(fY);
    int x = INT_MIN;
    for (const auto& [start, end] : fFull) {
        if (end <= x) {
            continue;
        }
        this->emitValues(x, start);
        const int from = std::max(start, x);
        fEmitter.add(from, end - from, 255);
        x = end;
    }
    this->emitValues(x, INT_MAX);
    fEmitter.flush();
    this->clear();
}

void CoverageRow::clear() {
    if (fMin < fMax) {
        std::memset(fAlpha.data() + (fMin - fLeft), 0, static_cast<size_t>(fMax - fMin));
    }
    fMin = INT_MAX;
    fMax = INT_MIN;
    fSummed = false;
    fFull.clear();
}

void CoverageRow::sendValues(int from, int to) {
    const uint8_t* values = fAlpha.data() - fLeft;
    while (from < to && values[from] == 0) {
        ++from;
    }
    while (to > from && values[to - 1] == 0) {
        --to;
    }
    if (from >= to) {
        return;
    }
    if (to - from <= kDirectValues) {
        fSink->blitCoverage(fY, from, to - from, values + from);
        return;
    }
    fEmitter.startRow(fY);
    fEmitter.add(from, values + from, to - from);
    fEmitter.flush();
}

// At most one fully covered stretch, the usual row of a shape: partial values either side of it go
// straight to the sink when they are few, as skia hands its blitter a row's alphas.
void CoverageRow::flushSimple() {
    if (fFull.empty()) {
        this->sendValues(fMin, fMax);
    } else {
        const auto [start, end] = fFull.front();
        this->sendValues(fMin, std::min(fMax, start));
        fSink->blitRun(fY, start, end - start, 255);
        this->sendValues(std::max(fMin, end), fMax);
    }
    this->clear();
}

} // namespace skc
