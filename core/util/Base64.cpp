#include "core/util/Base64.h"

namespace {

const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// ASCII letters and digits, as the C locale classifies them, whatever locale the process set.
bool isBase64(unsigned char c) {
    return c != 0 && kAlphabet.find(static_cast<char>(c)) != std::string::npos;
}

} // namespace

std::string base64_encode(unsigned char const* bytes, unsigned int count) {
    std::string text;
    text.reserve((count + 2) / 3 * 4);
    for (unsigned int i = 0; i < count; i += 3) {
        const unsigned int left = count - i;
        const unsigned char b0 = bytes[i];
        const unsigned char b1 = left > 1 ? bytes[i + 1] : 0;
        const unsigned char b2 = left > 2 ? bytes[i + 2] : 0;
        text += kAlphabet[b0 >> 2];
        text += kAlphabet[((b0 & 3) << 4) | (b1 >> 4)];
        text += left > 1 ? kAlphabet[((b1 & 15) << 2) | (b2 >> 6)] : '=';
        text += left > 2 ? kAlphabet[b2 & 63] : '=';
    }
    return text;
}

std::string base64_decode(std::string const& text) {
    std::string bytes;
    unsigned char group[4];
    size_t filled = 0;
    auto emit = [&](size_t count) {
        const unsigned char out[3] = {
            static_cast<unsigned char>((group[0] << 2) | ((group[1] & 48) >> 4)),
            static_cast<unsigned char>(((group[1] & 15) << 4) | ((group[2] & 60) >> 2)),
            static_cast<unsigned char>(((group[2] & 3) << 6) | group[3]),
        };
        bytes.append(reinterpret_cast<const char*>(out), count);
    };
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '=' || !isBase64(c))
            break;
        group[filled++] = static_cast<unsigned char>(kAlphabet.find(static_cast<char>(c)));
        if (filled == 4) {
            emit(3);
            filled = 0;
        }
    }
    if (filled >= 2) {
        for (size_t i = filled; i < 4; ++i)
            group[i] = 0;
        emit(filled - 1);
    }
    return bytes;
}
