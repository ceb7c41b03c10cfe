// Any bytes through the fast PNG reader, into a destination of the size the header claims.
#include "core/scene/assets/TurboPNG.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    uint32_t width = 4;
    uint32_t height = 4;
    if (size >= 24) {
        const auto word = [data](size_t at) {
            return uint32_t(data[at]) << 24 | uint32_t(data[at + 1]) << 16 | uint32_t(data[at + 2]) << 8 |
                   data[at + 3];
        };
        width = word(16);
        height = word(20);
    }
    // Headers asking for more than a million pixels get a small destination, so the wrong-size path
    // runs instead of the fuzzer spending its memory.
    if (width > (1u << 16) || uint64_t(width) * height > (1u << 20)) {
        width = 4;
        height = 4;
    }
    std::vector<uint8_t> pixels(size_t(width) * 4 * height);
    decodeTurboPNG(pixels.data(), width, height, int32_t(width * 4), data, uint32_t(size), size % 2 == 0);
    return 0;
}
