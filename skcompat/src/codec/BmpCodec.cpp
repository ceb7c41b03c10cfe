#include "src/codec/BmpImage.h"
#include "src/codec/Codec.h"

namespace skc {

namespace {

class BmpCodec final : public Codec {
public:
    explicit BmpCodec(sk_sp<SkData> data) : fData(std::move(data)) {}

    bool readHeader() {
        constexpr size_t kFileHeader = 14;
        const uint8_t* bytes = fData->bytes();
        if (fData->size() < kFileHeader) {
            return false;
        }
        size_t pixelOffset = uint32_t{bytes[10]} | uint32_t{bytes[11]} << 8 | uint32_t{bytes[12]} << 16 |
                             uint32_t{bytes[13]} << 24;
        if (!fImage.parse(bytes, fData->size(), kFileHeader, pixelOffset, false)) {
            return false;
        }
        fInfo.width = fImage.width();
        fInfo.height = fImage.height();
        fInfo.hasAlpha = fImage.hasAlpha();
        fInfo.colorSpace = SkColorSpace::MakeSRGB();
        return true;
    }

    bool decode(uint8_t* dst, size_t rowBytes) override { return fImage.decode(dst, rowBytes); }

private:
    sk_sp<SkData> fData;
    BmpImage fImage;
};

} // namespace

std::unique_ptr<Codec> MakeBmpCodec(sk_sp<SkData> data) {
    auto codec = std::make_unique<BmpCodec>(std::move(data));
    return codec->readHeader() ? std::move(codec) : nullptr;
}

} // namespace skc
