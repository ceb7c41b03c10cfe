#pragma once

#include "include/core/SkColorSpace.h"
#include "include/core/SkData.h"
#include "include/core/SkRefCnt.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace skc {

// How the stored pixels turn upright: EXIF orientation values 1 to 8.
enum class Origin {
    kTopLeft = 1,
    kTopRight,
    kBottomRight,
    kBottomLeft,
    kLeftTop,
    kRightTop,
    kRightBottom,
    kLeftBottom,
};

// What a file says about its image before decoding.
struct EncodedInfo {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    // Stored as grey without alpha: decodes to one byte per pixel.
    bool gray = false;
    sk_sp<SkColorSpace> colorSpace;
    Origin origin = Origin::kTopLeft;
};

// Decoders of one format each. Files come from users: sizes are checked before anything is allocated,
// library errors become failures and reads never pass the end of the data.
class Codec {
public:
    virtual ~Codec() = default;

    const EncodedInfo& info() const { return fInfo; }

    // Writes the stored (not yet oriented) pixels into rows of rowBytes: RGBA unpremultiplied, or one
    // byte per pixel for grey images. dst starts zeroed; rows the data does not reach stay so. False
    // only when nothing could be decoded.
    virtual bool decode(uint8_t* dst, size_t rowBytes) = 0;

    // Images larger than this are not decoded: on a side, and in pixels.
    static constexpr int kMaxDimension = 1 << 16;
    static constexpr int64_t kMaxPixels = int64_t{1} << 28;
    static bool ValidSize(int64_t width, int64_t height) {
        return width > 0 && height > 0 && width <= kMaxDimension && height <= kMaxDimension &&
               width * height <= kMaxPixels;
    }

protected:
    EncodedInfo fInfo;
};

std::unique_ptr<Codec> MakePngCodec(sk_sp<SkData> data);
std::unique_ptr<Codec> MakeJpegCodec(sk_sp<SkData> data);
std::unique_ptr<Codec> MakeWebpCodec(sk_sp<SkData> data);
std::unique_ptr<Codec> MakeGifCodec(sk_sp<SkData> data);
std::unique_ptr<Codec> MakeBmpCodec(sk_sp<SkData> data);
std::unique_ptr<Codec> MakeIcoCodec(sk_sp<SkData> data);

} // namespace skc
