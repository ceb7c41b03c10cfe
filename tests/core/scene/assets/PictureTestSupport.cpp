#include "tests/core/scene/assets/PictureTestSupport.h"

#include "tests/support/TestData.h"

namespace orrery::test {

std::array<uint8_t, 4> rgbaAt(const SkBitmap& bitmap, int x, int y) {
    const auto* p = static_cast<const uint8_t*>(bitmap.getAddr(x, y));
    if (bitmap.colorType() == kBGRA_8888_SkColorType)
        return {p[2], p[1], p[0], p[3]};
    return {p[0], p[1], p[2], p[3]};
}

ImageId movieFrameId(uint64_t index) {
    ImageId id(dataPath("scene/assets/frames.apng"), index, true, int64_t(index) * 40000);
    id.lastFrame = index == 11;
    return id;
}

std::array<uint8_t, 4> movieFrameColour(uint64_t index) {
    return {uint8_t(20 + 20 * index), uint8_t(200 - 15 * index), uint8_t(60 + 50 * (index % 3)), 255};
}

} // namespace orrery::test
