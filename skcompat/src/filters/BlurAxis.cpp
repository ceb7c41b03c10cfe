#include "src/filters/BlurAxis.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <type_traits>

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
    for (int k = 0; k < count; ++k) {
        int step = first + k;
        T* dst = out + static_cast<size_t>(k) * lanes;
        if (step < 0 || step >= inCount) {
            std::fill_n(dst, lanes, T(0));
            continue;
        }
        const uint8_t* src = in + static_cast<std::ptrdiff_t>(step) * inStride;
        for (int l = 0; l < lanes; ++l) {
            dst[l] = src[l];
        }
    }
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

template <typename Sum>
void BlurAxis::boxes(const uint8_t* in, int inCount, int inStride, int inOffset, uint8_t* out, int outCount,
                     int outStride, int lanes) const {
    // Three "valid" box convolutions, each shortening the run by its window less one, leave exactly
    // outCount steps of the padded input; the summed kernel is symmetric, so step i is centred.
    int count = outCount + 2 * fRadius;
    std::vector<Sum>& values = scratch<Sum>();
    // One spare zero step lets each running sum read one past the end.
    values.assign(static_cast<size_t>(count + 1) * lanes, Sum(0));
    loadPadded(in, inCount, inStride, inOffset - fRadius, count, lanes, values.data());
    std::vector<Sum> sums(lanes);
    Sum* v = values.data();
    for (int window : fWindows) {
        std::fill(sums.begin(), sums.end(), Sum(0));
        for (int k = 0; k < window; ++k) {
            for (int l = 0; l < lanes; ++l) {
                sums[l] += v[static_cast<size_t>(k) * lanes + l];
            }
        }
        int produced = count - window + 1;
        for (int k = 0; k < produced; ++k) {
            Sum* here = v + static_cast<size_t>(k) * lanes;
            const Sum* ahead = here + static_cast<size_t>(window) * lanes;
            for (int l = 0; l < lanes; ++l) {
                Sum sum = sums[l];
                sums[l] = sum + ahead[l] - here[l];
                here[l] = sum;
            }
        }
        std::fill_n(v + static_cast<size_t>(produced) * lanes, lanes, Sum(0));
        count = produced;
    }
    for (int i = 0; i < outCount; ++i) {
        const Sum* sum = v + static_cast<size_t>(i) * lanes;
        uint8_t* dst = out + static_cast<std::ptrdiff_t>(i) * outStride;
        for (int l = 0; l < lanes; ++l) {
            uint64_t value;
            if constexpr (sizeof(Sum) == 4) {
                value = (static_cast<uint64_t>(sum[l]) * fReciprocal + (1ull << 31)) >> 32;
            } else {
                // The fixed-point reciprocal loses precision for such large divisors.
                value = static_cast<uint64_t>(
                    std::floor(static_cast<double>(sum[l]) / static_cast<double>(fDivisor) + 0.5));
            }
            dst[l] = static_cast<uint8_t>(std::min<uint64_t>(value, 255));
        }
    }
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
