#include "src/raster/CoverageRow.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace skc {

void snapSums(uint8_t* values, int count) {
    using Bytes = uint8_t __attribute__((vector_size(16)));
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        Bytes v;
        std::memcpy(&v, values + i, sizeof v);
        v = v > 247 ? 255 : v;
        v = v < 8 ? 0 : v;
        std::memcpy(values + i, &v, sizeof v);
    }
    for (; i < count; ++i) {
        values[i] = values[i] > 247 ? 255 : values[i] < 8 ? 0 : values[i];
    }
}

void CoverageRow::begin(SpanSink& sink, int left, int right, bool snapSums) {
    fSink = &sink;
    fLeft = left;
    fRight = right;
    fSnapSums = snapSums;
    const size_t width = static_cast<size_t>(std::max(right - left, 0));
    if (fAlpha.size() < width) {
        fAlpha.resize(width, 0);
        fSum.resize(width, 0);
    }
    fEmitter.begin(sink, static_cast<int>(width));
    fY = INT_MIN;
    fMin = INT_MAX;
    fMax = INT_MIN;
    fSumMin = INT_MAX;
    fSumMax = INT_MIN;
    fFull.clear();
}

void CoverageRow::finish() {
    this->flush();
    fY = INT_MIN;
}

void CoverageRow::add(int x, int count, uint8_t alpha) {
    if (count <= 0 || alpha == 0) {
        return;
    }
    const bool apart = fSnapSums;
    uint8_t* values = (apart ? fSum.data() : fAlpha.data()) + (x - fLeft);
    for (int i = 0; i < count; ++i) {
        const unsigned sum = values[i] + alpha;
        values[i] = static_cast<uint8_t>(sum > 255 ? 255 : sum);
    }
    int& lo = apart ? fSumMin : fMin;
    int& hi = apart ? fSumMax : fMax;
    lo = std::min(lo, x);
    hi = std::max(hi, x + count);
}

void CoverageRow::addValues(uint8_t* values, const uint8_t* alphas, int count) {
    for (int i = 0; i < count; ++i) {
        const unsigned sum = values[i] + alphas[i];
        values[i] = static_cast<uint8_t>(sum > 255 ? 255 : sum);
    }
}

void CoverageRow::add(int x, const uint8_t* alphas, int count) {
    if (count <= 0) {
        return;
    }
    if (!fSnapSums) {
        this->set(x, alphas, count);
        return;
    }
    addValues(fSum.data() + (x - fLeft), alphas, count);
    fSumMin = std::min(fSumMin, x);
    fSumMax = std::max(fSumMax, x + count);
}

void CoverageRow::set(int x, const uint8_t* alphas, int count) {
    if (count <= 0) {
        return;
    }
    addValues(fAlpha.data() + (x - fLeft), alphas, count);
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

void CoverageRow::mergeSums() {
    uint8_t* sums = fSum.data() + (fSumMin - fLeft);
    const int count = fSumMax - fSumMin;
    snapSums(sums, count);
    if (fMin >= fMax) {
        // Nothing written: the sums are the row's values.
        std::swap(fAlpha, fSum);
    } else if (fMax <= fSumMin || fSumMax <= fMin) {
        std::memcpy(fAlpha.data() + (fSumMin - fLeft), sums, static_cast<size_t>(count));
        std::memset(sums, 0, static_cast<size_t>(count));
    } else {
        uint8_t* values = fAlpha.data() + (fSumMin - fLeft);
        for (int i = 0; i < count; ++i) {
            const unsigned written = values[i], summed = sums[i];
            // Coverage s blitted over coverage w covers w + s - w * s.
            const unsigned both = written * summed;
            values[i] = static_cast<uint8_t>(written + summed - ((both + 128 + ((both + 128) >> 8)) >> 8));
        }
        std::memset(sums, 0, static_cast<size_t>(count));
    }
    fMin = std::min(fMin, fSumMin);
    fMax = std::max(fMax, fSumMax);
    fSumMin = INT_MAX;
    fSumMax = INT_MIN;
}

void CoverageRow::flush() {
    if (fSumMin < fSumMax) {
        this->mergeSums();
    }
    if (fMin >= fMax && fFull.empty()) {
        return;
    }
    if (fFull.size() > 1) {
        std::sort(fFull.begin(), fFull.end());
    }
    // Partial values between the fully covered stretches go straight to the sink when they are few, as
    // skia hands its blitter a row's alphas; touching or overlapping stretches go as one run.
    int x = INT_MIN;
    for (size_t i = 0; i < fFull.size();) {
        const int start = std::max(fFull[i].first, x);
        int end = fFull[i].second;
        for (++i; i < fFull.size() && fFull[i].first <= end; ++i) {
            end = std::max(end, fFull[i].second);
        }
        if (end <= start) {
            continue;
        }
        this->sendValues(std::max(x, fMin), std::min(start, fMax));
        fSink->blitRun(fY, start, end - start, 255);
        x = end;
    }
    this->sendValues(std::max(x, fMin), fMax);
    this->clear();
}

void CoverageRow::clear() {
    if (fMin < fMax) {
        std::memset(fAlpha.data() + (fMin - fLeft), 0, static_cast<size_t>(fMax - fMin));
    }
    fMin = INT_MAX;
    fMax = INT_MIN;
    fFull.clear();
}

void CoverageRow::sendValues(int from, int to) {
    const uint8_t* values = fAlpha.data();
    const auto zeroWord = [&](int x) {
        uint64_t word;
        std::memcpy(&word, values + (x - fLeft), sizeof word);
        return word == 0;
    };
    // Rows of paths with several parts hold partial values in clusters far apart: each cluster is sent
    // on its own, gaps of eight or more zeros skipped a word at a time.
    int x = from;
    while (x < to) {
        while (x + 8 <= to && zeroWord(x)) {
            x += 8;
        }
        while (x < to && values[x - fLeft] == 0) {
            ++x;
        }
        if (x >= to) {
            return;
        }
        int end = x + 1;
        while (end < to && (values[end - fLeft] != 0 || end + 8 > to || !zeroWord(end))) {
            ++end;
        }
        int last = end;
        while (values[last - 1 - fLeft] == 0) {
            --last;
        }
        if (last - x <= kDirectValues) {
            fSink->blitCoverage(fY, x, last - x, values + (x - fLeft));
        } else {
            fEmitter.startRow(fY);
            fEmitter.add(x, values + (x - fLeft), last - x);
            fEmitter.flush();
        }
        x = end;
    }
}

} // namespace skc
