#include "src/filters/BlurAxis.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <type_traits>

// Vector values only travel between inlined helpers here; how they would be passed does not matter.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace skc {

namespace {

// Boxes whose summed windows stay below this keep their triple sums of 8-bit values in 32 bits.
constexpr int kMaxWindowFor32BitSums = 255;

// Normalised weights from -radius to radius.
std::vector<double> normalised(const std::vector<double>& halfKernel) {
    std::vector<double> weights(halfKernel.rbegin(), halfKernel.rend());
    weights.insert(weights.end(), halfKernel.begin() + 1, halfKernel.end());
    double total = 0;
    for (double w : weights) {
        total += w;
    }
    for (double& w : weights) {
        w /= total;
    }
    return weights;
}

// The Gaussian sampled at whole pixels out to ceil(3 sigma).
std::vector<double> sampledGaussian(double sigma) {
    int radius = static_cast<int>(std::ceil(3 * sigma));
    std::vector<double> half;
    for (int i = 0; i <= radius; ++i) {
        half.push_back(std::exp(-(i * i) / (2 * sigma * sigma)));
    }
    return normalised(half);
}

// The discrete Gaussian exp(-t) I_n(t), t = sigma squared, for as long as its weights reach 1%.
std::vector<double> discreteGaussian(double sigma) {
    constexpr double kGoodEnough = 0.01;
    double t = sigma * sigma;
    std::vector<double> half;
    for (int n = 0;; ++n) {
        // The modified Bessel function I_n(t) by its power series.
        double term = std::pow(t / 2, n) / std::tgamma(n + 1.0);
        double sum = 0;
        for (int k = 0; term > 1e-18 * sum || k == 0; ++k) {
            sum += term;
            term *= (t / 2) * (t / 2) / ((k + 1.0) * (k + 1.0 + n));
        }
        double weight = std::exp(-t) * sum;
        if (n > 0 && weight < kGoodEnough) {
            break;
        }
        half.push_back(weight);
    }
    return normalised(half);
}

// Reusable per-thread scratch, so rows of one blur do not allocate.
template <typename T> std::vector<T>& scratch() {
    thread_local std::vector<T> buffer;
    return buffer;
}

// Copies steps [first, first + count) of the input, reading 0 outside [0, inCount).
template <typename T>
void loadPadded(const uint8_t* in, int inCount, int inStride, int first, int count, int lanes, T* out) {
    int begin = std::clamp(first, 0, inCount);
    int end = std::clamp(first + count, 0, inCount);
    size_t before = static_cast<size_t>(std::max(0, std::min(begin - first, count))) * lanes;
    std::fill_n(out, before, T(0));
    T* dst = out + before;
    if constexpr (sizeof(T) == 1) {
        if (inStride == lanes && end > begin) {
            // Steps lie next to each other: one copy.
            std::memcpy(dst, in + static_cast<std::ptrdiff_t>(begin) * inStride,
                        static_cast<size_t>(end - begin) * lanes);
            dst += static_cast<size_t>(end - begin) * lanes;
            begin = end;
        }
    }
    for (int step = begin; step < end; ++step) {
        const uint8_t* src = in + static_cast<std::ptrdiff_t>(step) * inStride;
        for (int l = 0; l < lanes; ++l) {
            dst[l] = src[l];
        }
        dst += lanes;
    }
    std::fill(dst, out + static_cast<size_t>(count) * lanes, T(0));
}

} // namespace

BlurAxis::BlurAxis(float sigma, Kind kind, bool boxes) {
    if (!(sigma > 0) || (kind == Kind::kMask && 3 * sigma <= 1)) {
        return;
    }
    sigma = std::min(sigma, kind == Kind::kImage ? kMaxImageSigma : kMaxMaskSigma);
    fIdentity = false;
    if (!boxes) {
        std::vector<double> weights = kind == Kind::kImage ? sampledGaussian(sigma) : discreteGaussian(sigma);
        fRadius = static_cast<int>(weights.size() / 2);
        for (double w : weights) {
            if (kind == Kind::kImage) {
                fWeights.push_back(static_cast<float>(w));
            } else {
                fFixedWeights.push_back(static_cast<uint32_t>(std::round(w * 65536)));
            }
        }
        return;
    }
    int window = std::max(1, static_cast<int>(std::floor(sigma * 3 * std::sqrt(2 * M_PI) / 4 + 0.5)));
    bool even = window % 2 == 0;
    fWindows[0] = window;
    fWindows[1] = window;
    fWindows[2] = even ? window + 1 : window;
    fRadius = (fWindows[0] + fWindows[1] + fWindows[2] - 3) / 2;
    fDivisor = static_cast<uint64_t>(fWindows[0]) * fWindows[1] * fWindows[2];
    fReciprocal =
        static_cast<uint64_t>(std::round(static_cast<double>(1ull << 32) / static_cast<double>(fDivisor)));
}

void BlurAxis::blur(const uint8_t* in, int inCount, int inStride, int inOffset, uint8_t* out, int outCount,
                    int outStride, int lanes) const {
    if (outCount <= 0) {
        return;
    }
    if (fIdentity) {
        std::vector<uint8_t>& row = scratch<uint8_t>();
        row.resize(static_cast<size_t>(outCount) * lanes);
        loadPadded(in, inCount, inStride, inOffset, outCount, lanes, row.data());
        for (int i = 0; i < outCount; ++i) {
            std::copy_n(row.data() + static_cast<size_t>(i) * lanes, lanes,
                        out + static_cast<std::ptrdiff_t>(i) * outStride);
        }
    } else if (!fWeights.empty()) {
        this->convolve(fWeights, in, inCount, inStride, inOffset, out, outCount, outStride, lanes);
    } else if (!fFixedWeights.empty()) {
        this->convolve(fFixedWeights, in, inCount, inStride, inOffset, out, outCount, outStride, lanes);
    } else if (fWindows[0] < kMaxWindowFor32BitSums) {
        this->boxes<uint32_t>(in, inCount, inStride, inOffset, out, outCount, outStride, lanes);
    } else {
        this->boxes<uint64_t>(in, inCount, inStride, inOffset, out, outCount, outStride, lanes);
    }
}

namespace {

// The widest run of lanes a blur is asked for: a vertical strip of 32 four-channel pixels.
constexpr int kMaxLanes = 128;

// Where the last of the three box passes puts its results: 8-bit values, from the sums divided by the
// product of the windows (a 32-bit fixed-point reciprocal for sums that fit in 32 bits) and rounded.
struct BoxOutput {
    uint8_t* bytes;
    int stride;
    uint64_t reciprocal;
    uint64_t divisor;
};

template <typename Sum> inline uint8_t quantize(Sum sum, const BoxOutput& out) {
    uint64_t value;
    if constexpr (sizeof(Sum) == 4) {
        value = (static_cast<uint64_t>(sum) * out.reciprocal + (1ull << 31)) >> 32;
    } else {
        // The fixed-point reciprocal loses precision for such large divisors.
        value = static_cast<uint64_t>(
            std::floor(static_cast<double>(sum) / static_cast<double>(out.divisor) + 0.5));
    }
    return static_cast<uint8_t>(std::min<uint64_t>(value, 255));
}

// The three box sums in one sweep over the padded input (count steps of lanes bytes): each step adds
// one input value to the first sum and takes one away, and the first two sums keep their last windows
// in rings so the next sums can drop them again. kLanes, when not 0, fixes the lane count so the
// inner loops vectorise.
template <typename Sum, int kLanes>
void sweep(const uint8_t* x, int count, const int windows[3], int runtimeLanes, const BoxOutput& out) {
    const int lanes = kLanes > 0 ? kLanes : runtimeLanes;
    const int w1 = windows[0], w2 = windows[1], w3 = windows[2];
    constexpr int kSize = kLanes > 0 ? kLanes : kMaxLanes;
    Sum a[kSize] = {}, b[kSize] = {}, c[kSize] = {};
    std::vector<Sum>& rings = scratch<Sum>();
    rings.assign(static_cast<size_t>(w2 + w3) * lanes, Sum(0));
    Sum* ring1 = rings.data();
    Sum* ring2 = ring1 + static_cast<size_t>(w2) * lanes;
    for (int k = 0; k < w1 - 1; ++k) {
        for (int l = 0; l < lanes; ++l) {
            a[l] += x[static_cast<size_t>(k) * lanes + l];
        }
    }
    int slot1 = 0, slot2 = 0;
    for (int t = 0; t + w1 <= count; ++t) {
        const uint8_t* entering = x + static_cast<size_t>(t + w1 - 1) * lanes;
        const uint8_t* leaving = x + static_cast<size_t>(t) * lanes;
        Sum* old1 = ring1 + static_cast<size_t>(slot1) * lanes;
        for (int l = 0; l < lanes; ++l) {
            a[l] += entering[l];
            b[l] += a[l] - old1[l];
            old1[l] = a[l];
            a[l] -= leaving[l];
        }
        slot1 = slot1 + 1 == w2 ? 0 : slot1 + 1;
        int u = t - w2 + 1;
        if (u < 0) {
            continue;
        }
        Sum* old2 = ring2 + static_cast<size_t>(slot2) * lanes;
        for (int l = 0; l < lanes; ++l) {
            c[l] += b[l] - old2[l];
            old2[l] = b[l];
        }
        slot2 = slot2 + 1 == w3 ? 0 : slot2 + 1;
        int o = u - w3 + 1;
        if (o >= 0) {
            uint8_t* bytes = out.bytes + static_cast<std::ptrdiff_t>(o) * out.stride;
            for (int l = 0; l < lanes; ++l) {
                bytes[l] = quantize(c[l], out);
            }
        }
    }
}

// The same for one pixel of four channels, held in one vector register.
template <typename Sum>
void sweepPixels(const uint8_t* x, int count, const int windows[3], const BoxOutput& out) {
    typedef Sum Vec __attribute__((vector_size(4 * sizeof(Sum))));
    const auto load = [&](int k) {
        const uint8_t* p = x + static_cast<size_t>(k) * 4;
        return Vec{p[0], p[1], p[2], p[3]};
    };
    const int w1 = windows[0], w2 = windows[1], w3 = windows[2];
    // Wrapped: vector types lose their vector-ness as template arguments.
    struct Entry {
        Vec v;
    };
    std::vector<Entry> rings(static_cast<size_t>(w2 + w3));
    Entry* ring1 = rings.data();
    Entry* ring2 = ring1 + w2;
    Vec a = {}, b = {}, c = {};
    for (int k = 0; k < w1 - 1; ++k) {
        a += load(k);
    }
    int slot1 = 0, slot2 = 0;
    for (int t = 0; t + w1 <= count; ++t) {
        a += load(t + w1 - 1);
        b += a - ring1[slot1].v;
        ring1[slot1].v = a;
        a -= load(t);
        slot1 = slot1 + 1 == w2 ? 0 : slot1 + 1;
        int u = t - w2 + 1;
        if (u < 0) {
            continue;
        }
        c += b - ring2[slot2].v;
        ring2[slot2].v = b;
        slot2 = slot2 + 1 == w3 ? 0 : slot2 + 1;
        int o = u - w3 + 1;
        if (o >= 0) {
            uint8_t* bytes = out.bytes + static_cast<std::ptrdiff_t>(o) * out.stride;
            if constexpr (sizeof(Sum) == 4) {
                // quantize() four at a time; the rounded quotients never pass 255.
                typedef uint64_t Wide __attribute__((vector_size(32)));
                typedef uint8_t Bytes __attribute__((vector_size(4)));
                Wide q = (__builtin_convertvector(c, Wide) * out.reciprocal + (1ull << 31)) >> 32;
                Bytes packed = __builtin_convertvector(q, Bytes);
                std::memcpy(bytes, &packed, 4);
            } else {
                for (int l = 0; l < 4; ++l) {
                    bytes[l] = quantize(c[l], out);
                }
            }
        }
    }
}

template <typename Sum>
void sweepFor(const uint8_t* x, int count, const int windows[3], int lanes, const BoxOutput& out) {
    switch (lanes) {
    case 1:
        sweep<Sum, 1>(x, count, windows, lanes, out);
        break;
    case 4:
        sweepPixels<Sum>(x, count, windows, out);
        break;
    case kMaxLanes:
        sweep<Sum, kMaxLanes>(x, count, windows, lanes, out);
        break;
    default:
        sweep<Sum, 0>(x, count, windows, lanes, out);
        break;
    }
}

} // namespace

template <typename Sum>
void BlurAxis::boxes(const uint8_t* in, int inCount, int inStride, int inOffset, uint8_t* out, int outCount,
                     int outStride, int lanes) const {
    // The summed kernel is symmetric and 2 radius + 1 long, so output step i takes padded steps i to
    // i + 2 radius.
    int count = outCount + 2 * fRadius;
    std::vector<uint8_t>& padded = scratch<uint8_t>();
    padded.resize(static_cast<size_t>(count) * lanes);
    loadPadded(in, inCount, inStride, inOffset - fRadius, count, lanes, padded.data());
    sweepFor<Sum>(padded.data(), count, fWindows, lanes, BoxOutput{out, outStride, fReciprocal, fDivisor});
}

template <typename Weight>
void BlurAxis::convolve(const std::vector<Weight>& weights, const uint8_t* in, int inCount, int inStride,
                        int inOffset, uint8_t* out, int outCount, int outStride, int lanes) const {
    int count = outCount + 2 * fRadius;
    std::vector<Weight>& values = scratch<Weight>();
    values.resize(static_cast<size_t>(count) * lanes);
    loadPadded(in, inCount, inStride, inOffset - fRadius, count, lanes, values.data());
    std::vector<Weight> sums(lanes);
    for (int i = 0; i < outCount; ++i) {
        std::fill(sums.begin(), sums.end(), Weight(0));
        for (size_t t = 0; t < weights.size(); ++t) {
            const Weight* src = values.data() + (static_cast<size_t>(i) + t) * lanes;
            for (int l = 0; l < lanes; ++l) {
                sums[l] += weights[t] * src[l];
            }
        }
        uint8_t* dst = out + static_cast<std::ptrdiff_t>(i) * outStride;
        for (int l = 0; l < lanes; ++l) {
            if constexpr (std::is_floating_point_v<Weight>) {
                dst[l] = static_cast<uint8_t>(std::min(255.0f, sums[l] + 0.5f));
            } else {
                dst[l] = static_cast<uint8_t>(std::min<Weight>(255, (sums[l] + (1u << 15)) >> 16));
            }
        }
    }
}

} // namespace skc
