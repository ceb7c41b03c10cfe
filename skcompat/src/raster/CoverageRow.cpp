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
    for (int row = y; row < y + height; ++row) {
        fEmitter.startRow(row);
        fEmitter.add(x, 1, left);
        fEmitter.add(x + 1, width, 255);
        fEmitter.add(x + 1 + width, 1, right);
        fEmitter.flush();
    }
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
    if (fFull.size() > 1) {
        std::sort(fFull.begin(), fFull.end());
    }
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
    if (fMin < fMax) {
        std::memset(fAlpha.data() + (fMin - fLeft), 0, static_cast<size_t>(fMax - fMin));
    }
    fMin = INT_MAX;
    fMax = INT_MIN;
    fSummed = false;
    fFull.clear();
}

} // namespace skc
