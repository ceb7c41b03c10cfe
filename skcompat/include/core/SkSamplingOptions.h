#pragma once

#include "include/core/SkFilterQuality.h"

#include <algorithm>

enum class SkFilterMode {
    kNearest,
    kLinear,
    kLast = kLinear,
};

static constexpr int kSkFilterModeCount = static_cast<int>(SkFilterMode::kLast) + 1;

enum class SkMipmapMode {
    kNone,
    kNearest,
    kLinear,
    kLast = kLinear,
};

static constexpr int kSkMipmapModeCount = static_cast<int>(SkMipmapMode::kLast) + 1;

// Mitchell-Netravali family of bicubic filters, chosen by B and C.
struct SkCubicResampler {
    float B;
    float C;

    static constexpr SkCubicResampler Mitchell() { return {1 / 3.0f, 1 / 3.0f}; }
    static constexpr SkCubicResampler CatmullRom() { return {0.0f, 1 / 2.0f}; }
};

// How an image is read when drawn or used as a shader: nearest or bilinear, optionally from mip levels,
// or bicubic.
struct SkSamplingOptions {
    int maxAniso = 0;
    bool useCubic = false;
    SkCubicResampler cubic = {0, 0};
    SkFilterMode filter = SkFilterMode::kNearest;
    SkMipmapMode mipmap = SkMipmapMode::kNone;

    constexpr SkSamplingOptions() = default;

    constexpr SkSamplingOptions(SkFilterMode fm, SkMipmapMode mm) : filter(fm), mipmap(mm) {}

    explicit constexpr SkSamplingOptions(SkFilterMode fm) : filter(fm) {}

    explicit constexpr SkSamplingOptions(const SkCubicResampler& c) : useCubic(true), cubic(c) {}

    // How medium quality reads mipmaps.
    enum MediumBehavior {
        kMedium_asMipmapNearest,
        kMedium_asMipmapLinear,
    };

    // None: nearest; low: bilinear; medium: bilinear from mipmaps; high: Mitchell bicubic. Values
    // outside the enum sample the nearest pixel.
    explicit constexpr SkSamplingOptions(SkFilterQuality quality,
                                         MediumBehavior behavior = kMedium_asMipmapNearest) {
        switch (quality) {
        case kLow_SkFilterQuality:
            filter = SkFilterMode::kLinear;
            break;
        case kMedium_SkFilterQuality:
            filter = SkFilterMode::kLinear;
            mipmap = behavior == kMedium_asMipmapLinear ? SkMipmapMode::kLinear : SkMipmapMode::kNearest;
            break;
        case kHigh_SkFilterQuality:
            useCubic = true;
            cubic = SkCubicResampler::Mitchell();
            break;
        default:
            break;
        }
    }

    static constexpr SkSamplingOptions Aniso(int maxAniso) {
        SkSamplingOptions options;
        options.maxAniso = std::max(maxAniso, 1);
        return options;
    }

    bool isAniso() const { return maxAniso != 0; }

    bool operator==(const SkSamplingOptions& other) const {
        return maxAniso == other.maxAniso && useCubic == other.useCubic && cubic.B == other.cubic.B &&
               cubic.C == other.cubic.C && filter == other.filter && mipmap == other.mipmap;
    }
    bool operator!=(const SkSamplingOptions& other) const { return !(*this == other); }
};
