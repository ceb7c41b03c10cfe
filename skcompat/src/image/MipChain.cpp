#include "src/image/MipChain.h"

#include "src/pipeline/HalfFloat.h"

#include <algorithm>
#include <type_traits>

namespace skc {
namespace {

// 1-2-1 taps when the source length is odd (so the middle pixel is not dropped), 1-1 otherwise.
struct Taps {
    int count;
    float weights[3];
};

Taps tapsFor(int srcLength) {
    if (srcLength > 1 && (srcLength & 1)) {
        return {3, {0.25f, 0.5f, 0.25f}};
    }
    if (srcLength > 1) {
        return {2, {0.5f, 0.5f, 0}};
    }
    return {1, {1, 0, 0}};
}

template <typename Channel> float readChannel(const Channel* p) {
    if constexpr (std::is_same_v<Channel, uint16_t>) {
        return halfToFloat(*p);
    } else {
        return static_cast<float>(*p);
    }
}

template <typename Channel> void writeChannel(Channel* p, float v) {
    if constexpr (std::is_same_v<Channel, uint16_t>) {
        *p = floatToHalf(v);
    } else if constexpr (std::is_same_v<Channel, uint8_t>) {
        // 8-bit levels truncate the weighted sum, as skia's integer filters do.
        *p = static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f));
    } else {
        *p = v;
    }
}

template <typename Channel> void downsample(const SkPixmap& src, const SkPixmap& dst, int channels) {
    Taps tx = tapsFor(src.width());
    Taps ty = tapsFor(src.height());
    for (int y = 0; y < dst.height(); ++y) {
        Channel* out = static_cast<Channel*>(dst.writable_addr(0, y));
        for (int x = 0; x < dst.width(); ++x) {
            for (int c = 0; c < channels; ++c) {
                float sum = 0;
                for (int j = 0; j < ty.count; ++j) {
                    int sy = std::min(2 * y + j, src.height() - 1);
                    const Channel* row = static_cast<const Channel*>(src.addr(0, sy));
                    for (int i = 0; i < tx.count; ++i) {
                        int sx = std::min(2 * x + i, src.width() - 1);
                        sum += tx.weights[i] * ty.weights[j] * readChannel(row + sx * channels + c);
                    }
                }
                writeChannel(out + x * channels + c, sum);
            }
        }
    }
}

void downsampleLevel(const SkPixmap& src, const SkPixmap& dst) {
    switch (src.colorType()) {
    case kAlpha_8_SkColorType:
    case kGray_8_SkColorType:
        downsample<uint8_t>(src, dst, 1);
        break;
    case kRGBA_8888_SkColorType:
    case kBGRA_8888_SkColorType:
        downsample<uint8_t>(src, dst, 4);
        break;
    case kRGBA_F16_SkColorType:
        downsample<uint16_t>(src, dst, 4);
        break;
    case kRGBA_F32_SkColorType:
        downsample<float>(src, dst, 4);
        break;
    case kUnknown_SkColorType:
        break;
    }
}

} // namespace

const std::vector<SkPixmap>& MipChain::levels() const {
    std::call_once(fOnce, [this] { this->build(); });
    return fLevels;
}

void MipChain::build() const {
    if (!fBase.addr() || fBase.colorType() == kUnknown_SkColorType) {
        return;
    }
    SkPixmap src = fBase;
    while (src.width() > 1 || src.height() > 1) {
        SkImageInfo info = src.info().makeWH(std::max(1, src.width() / 2), std::max(1, src.height() / 2));
        size_t rowBytes = info.minRowBytes();
        fStorage.push_back(std::make_unique<uint8_t[]>(info.computeByteSize(rowBytes)));
        SkPixmap dst(info, fStorage.back().get(), rowBytes);
        downsampleLevel(src, dst);
        fLevels.push_back(dst);
        src = dst;
    }
}

} // namespace skc
