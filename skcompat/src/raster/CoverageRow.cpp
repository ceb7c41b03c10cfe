#include "src/raster/CoverageRow.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <emmintrin.h>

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
    if (fAlpha.size() < width + kPadding) {
        fAlpha.resize(width + kPadding, 0);
        fSum.resize(width + kPadding, 0);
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

namespace {

// Bit i set when p[i] is zero, for the 16 bytes at p.
unsigned zeroBits(const uint8_t* p) {
    return static_cast<unsigned>(_mm_movemask_epi8(
        _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128())));
}

// The first x in [from, to) with a nonzero value, or to.
int firstValue(const uint8_t* values, int from, int to) {
    int x = from;
    // Long gaps between the parts of a path are passed over 64 bytes at a time.
    for (; x + 64 <= to; x += 64) {
        const auto load = [&](int at) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(values + at));
        };
        const __m128i any =
            _mm_or_si128(_mm_or_si128(load(x), load(x + 16)), _mm_or_si128(load(x + 32), load(x + 48)));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, _mm_setzero_si128())) != 0xFFFF) {
            break;
        }
    }
    for (; x < to; x += 16) {
        const unsigned set = ~zeroBits(values + x) & 0xFFFFu;
        if (set != 0) {
            return std::min(x + __builtin_ctz(set), to);
        }
    }
    return to;
}

// The first x in [from, to - 8] starting eight zeros, or to.
int firstGap(const uint8_t* values, int from, int to) {
    for (int x = from; x + 8 <= to; x += 16) {
        const unsigned zero = zeroBits(values + x) | zeroBits(values + x + 16) << 16;
        unsigned gap = zero;
        for (int k = 1; k < 8; ++k) {
            gap &= zero >> k;
        }
        gap &= 0xFFFFu;
        if (gap != 0) {
            const int at = x + __builtin_ctz(gap);
            return at + 8 <= to ? at : to;
        }
    }
    return to;
}

} // namespace

void CoverageRow::sendValues(int from, int to) {
    // Either end may be a sentinel when the row has no partial values.
    if (from >= to) {
        return;
    }
    // Offsets from fLeft; scans may read up to kPadding bytes past to, which the buffers hold.
    const uint8_t* values = fAlpha.data();
    const int end = to - fLeft;
    // Rows of paths with several parts hold partial values in clusters far apart: each cluster is sent
    // on its own, gaps of eight or more zeros found sixteen bytes at a time.
    int i = from - fLeft;
    while (i < end) {
        i = firstValue(values, i, end);
        if (i >= end) {
            return;
        }
        const int gap = firstGap(values, i + 1, end);
        int last = gap;
        while (values[last - 1] == 0) {
            --last;
        }
        if (last - i <= kDirectValues) {
            fSink->blitCoverage(fY, fLeft + i, last - i, values + i);
        } else {
            fEmitter.startRow(fY);
            fEmitter.add(fLeft + i, values + i, last - i);
            fEmitter.flush();
        }
        i = gap;
    }
}

} // namespace skc
