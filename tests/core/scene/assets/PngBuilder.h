#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orrery::test {

// Hand-made PNG files for the fast reader's tests: chunks are written as they are given (CRCs are
// zero: the reader does not check them).
struct PngBuilder {
    std::string bytes = std::string("\x89PNG\r\n\x1a\n", 8);

    PngBuilder& chunk(const std::string& type, const std::string& data);
    PngBuilder& header(uint32_t width, uint32_t height, uint8_t depth = 8, uint8_t colourType = 6);
    PngBuilder& end() { return chunk("IEND", ""); }

    // The zlib stream of stored blocks over the data: 0x78 0x01, blocks of at most blockSize bytes
    // (the last one final), then four Adler-32 bytes (zero).
    static std::string stored(const std::string& data, size_t blockSize = 65535);
    // Unfiltered rows (a zero byte, then the row's bytes) of straight RGBA pixels.
    static std::string rows(uint32_t width, const std::vector<uint8_t>& rgba);
};

} // namespace orrery::test
