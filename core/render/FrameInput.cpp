#include "core/render/FrameInput.h"

#include "include/core/SkPixmap.h"

#include <spdlog/spdlog.h>

extern "C" {
#include <libavutil/pixfmt.h>
}

#include <algorithm>
#include <array>
#include <cstring>

namespace orrery {

namespace {

// 255/a in 16.16 fixed point, rounded; exactly 1.0 for opaque pixels and 0 for transparent ones.
const std::array<uint32_t, 256>& reciprocals() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t a = 1; a < 256; ++a) {
            t[a] = ((255u << 16) + a / 2) / a;
        }
        return t;
    }();
    return table;
}

// Opaque pixels, the common case, are copied whole; colours above their alpha clamp to 255. Alpha is
// the last byte in both RGBA and BGRA.
void unpremultiplyRow(const uint8_t* src, uint8_t* dst, int width) {
    const uint32_t* recip = reciprocals().data();
    for (int x = 0; x < width; ++x, src += 4, dst += 4) {
        uint32_t pixel = 0;
        std::memcpy(&pixel, src, 4);
        const uint32_t alpha = pixel >> 24;
        if (alpha != 255) {
            const uint32_t scale = recip[alpha];
            uint32_t straight = alpha << 24;
            for (int shift = 0; shift < 24; shift += 8) {
                const uint32_t channel = ((pixel >> shift) & 255u) * scale + (1u << 15);
                straight |= std::min<uint32_t>(channel >> 16, 255u) << shift;
            }
            pixel = straight;
        }
        std::memcpy(dst, &pixel, 4);
    }
}

} // namespace

FrameInput::FrameInput(std::string path, num2<int> size)
    : path_(std::move(path)), size_(size), sourceFormat_(AV_PIX_FMT_RGBA) {}

bool FrameInput::accept(const SkPixmap& pixmap) {
    const SkColorType type = pixmap.colorType();
    const bool rgba = type == kRGBA_8888_SkColorType || type == kBGRA_8888_SkColorType;
    if (!pixmap.addr() || pixmap.width() != size_.x || pixmap.height() != size_.y || !rgba ||
        pixmap.rowBytes() < static_cast<size_t>(pixmap.width()) * 4) {
        spdlog::error("Frame writer: {} takes {}x{} frames of 8-bit RGBA or BGRA, not this {}x{} frame.",
                      path_, size_.x, size_.y, pixmap.width(), pixmap.height());
        failed_ = true;
        return false;
    }
    if (colorType_ < 0) {
        colorType_ = type;
        sourceFormat_ = type == kRGBA_8888_SkColorType ? AV_PIX_FMT_RGBA : AV_PIX_FMT_BGRA;
    } else if (colorType_ != type) {
        spdlog::error("Frame writer: {} takes frames of one colour type; this frame changed it.", path_);
        failed_ = true;
        return false;
    }
    return true;
}

const uint8_t* FrameInput::straightPixels(const SkPixmap& pixmap, int& rowBytes) {
    if (pixmap.alphaType() != kPremul_SkAlphaType) {
        rowBytes = static_cast<int>(pixmap.rowBytes());
        return pixmap.addr8();
    }
    const int width = pixmap.width();
    rowBytes = width * 4;
    straight_.resize(static_cast<size_t>(rowBytes) * static_cast<size_t>(pixmap.height()));
    for (int y = 0; y < pixmap.height(); ++y) {
        unpremultiplyRow(pixmap.addr8(0, y), straight_.data() + static_cast<size_t>(y) * rowBytes, width);
    }
    return straight_.data();
}

} // namespace orrery
