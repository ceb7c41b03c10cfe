#include "src/codec/BmpImage.h"
#include "src/codec/Codec.h"

#include <cstring>

namespace skc {

namespace {

// An icon file's largest image, stored as a PNG or as a bitmap with a transparency mask.
class IcoCodec final : public Codec {
public:
    explicit IcoCodec(sk_sp<SkData> data) : fData(std::move(data)) {}

    bool readHeader() {
        constexpr size_t kDirectory = 6;
        constexpr size_t kEntry = 16;
        const uint8_t* bytes = fData->bytes();
        size_t size = fData->size();
        if (size < kDirectory) {
            return false;
        }
        size_t count = bytes[4] | bytes[5] << 8;
        int64_t bestArea = -1;
        int bestDepth = -1;
        sk_sp<SkData> best;
        for (size_t i = 0; i < count; ++i) {
            size_t entry = kDirectory + i * kEntry;
            if (entry + kEntry > size) {
                break;
            }
            const uint8_t* e = bytes + entry;
            // Sizes of 0 mean 256.
            int64_t width = e[0] ? e[0] : 256;
            int64_t height = e[1] ? e[1] : 256;
            int depth = e[6] | e[7] << 8;
            uint32_t length =
                uint32_t{e[8]} | uint32_t{e[9]} << 8 | uint32_t{e[10]} << 16 | uint32_t{e[11]} << 24;
            uint32_t offset =
                uint32_t{e[12]} | uint32_t{e[13]} << 8 | uint32_t{e[14]} << 16 | uint32_t{e[15]} << 24;
            if (offset > size || length > size - offset || length == 0) {
                continue;
            }
            int64_t area = width * height;
            if (area > bestArea || (area == bestArea && depth > bestDepth)) {
                bestArea = area;
                bestDepth = depth;
                best = SkData::MakeSubset(fData.get(), offset, length);
            }
        }
        if (!best) {
            return false;
        }
        static constexpr uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        if (best->size() >= sizeof kPng && std::memcmp(best->data(), kPng, sizeof kPng) == 0) {
            fPng = MakePngCodec(best);
            if (!fPng) {
                return false;
            }
            fInfo = fPng->info();
            // The shared decoding writes four bytes per pixel.
            fInfo.gray = false;
            fGrayPng = fPng->info().gray;
            return true;
        }
        fBitmapData = best;
        if (!fImage.parse(best->bytes(), best->size(), 0, 0, true)) {
            return false;
        }
        fInfo.width = fImage.width();
        fInfo.height = fImage.height();
        fInfo.hasAlpha = true;
        fInfo.colorSpace = SkColorSpace::MakeSRGB();
        return true;
    }

    bool decode(uint8_t* dst, size_t rowBytes) override {
        if (!fPng) {
            return fImage.decode(dst, rowBytes);
        }
        if (!fGrayPng) {
            return fPng->decode(dst, rowBytes);
        }
        // Grey PNG icons widen to RGBA, in place from the end of each row.
        if (!fPng->decode(dst, rowBytes)) {
            return false;
        }
        for (int y = 0; y < fInfo.height; ++y) {
            uint8_t* row = dst + static_cast<size_t>(y) * rowBytes;
            for (int x = fInfo.width - 1; x >= 0; --x) {
                uint8_t v = row[x];
                row[4 * x] = row[4 * x + 1] = row[4 * x + 2] = v;
                row[4 * x + 3] = 255;
            }
        }
        return true;
    }

private:
    sk_sp<SkData> fData;
    std::unique_ptr<Codec> fPng;
    bool fGrayPng = false;
    sk_sp<SkData> fBitmapData;
    BmpImage fImage;
};

} // namespace

std::unique_ptr<Codec> MakeIcoCodec(sk_sp<SkData> data) {
    auto codec = std::make_unique<IcoCodec>(std::move(data));
    return codec->readHeader() ? std::move(codec) : nullptr;
}

} // namespace skc
