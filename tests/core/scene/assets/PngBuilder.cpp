#include "tests/core/scene/assets/PngBuilder.h"

#include <algorithm>

namespace orrery::test {
namespace {

std::string bigEndian(uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

} // namespace

PngBuilder& PngBuilder::chunk(const std::string& type, const std::string& data) {
    bytes += bigEndian(uint32_t(data.size())) + type + data + std::string(4, '\0');
    return *this;
}

PngBuilder& PngBuilder::header(uint32_t width, uint32_t height, uint8_t depth, uint8_t colourType) {
    return chunk("IHDR",
                 bigEndian(width) + bigEndian(height) + std::string{char(depth), char(colourType), 0, 0, 0});
}

std::string PngBuilder::stored(const std::string& data, size_t blockSize) {
    std::string out = "\x78\x01";
    size_t at = 0;
    do {
        const size_t n = std::min(blockSize, data.size() - at);
        const bool last = at + n == data.size();
        out += {char(last ? 1 : 0), char(n), char(n >> 8), char(~n), char(~n >> 8)};
        out += data.substr(at, n);
        at += n;
    } while (at < data.size());
    return out + std::string(4, '\0');
}

std::string PngBuilder::rows(uint32_t width, const std::vector<uint8_t>& rgba) {
    std::string out;
    for (size_t at = 0; at < rgba.size(); at += 4 * width) {
        out += '\0';
        out.append(rgba.begin() + at, rgba.begin() + at + 4 * width);
    }
    return out;
}

} // namespace orrery::test
