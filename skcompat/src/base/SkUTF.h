#pragma once

#include "include/core/SkTypes.h"

#include <cstddef>
#include <cstdint>

// Decoding, counting and conversion of UTF-8, UTF-16 and UTF-32 text. Malformed input gives -1
// (counts, characters) or 0 / -1 (conversions) rather than a partial result.
namespace SkUTF {

// Number of characters in the text, or -1 when it is malformed.
int CountUTF8(const char* utf8, size_t byteLength);
int CountUTF16(const uint16_t* utf16, size_t byteLength);
int CountUTF32(const int32_t* utf32, size_t byteLength);

// The character at *ptr, advancing *ptr past it; -1 (and *ptr = end) when malformed.
SkUnichar NextUTF8(const char** ptr, const char* end);
SkUnichar NextUTF16(const uint16_t** ptr, const uint16_t* end);
SkUnichar NextUTF32(const int32_t** ptr, const int32_t* end);

constexpr unsigned kMaxBytesInUTF8Sequence = 4;

// Encodes one character, returning the number of code units (0 for an invalid character);
// with a null buffer only counts.
size_t ToUTF8(SkUnichar uni, char utf8[kMaxBytesInUTF8Sequence] = nullptr);
int ToUTF16(SkUnichar uni, uint16_t utf16[2] = nullptr);

// Converts text, returning the number of code units the whole text needs (written only
// when dst holds them all), or -1 when the source is malformed.
int UTF8ToUTF16(uint16_t dst[], int dstCapacity, const char src[], size_t srcByteLength);
int UTF16ToUTF8(char dst[], int dstCapacity, const uint16_t src[], size_t srcLength);

inline bool IsLeadingSurrogateUTF16(uint16_t c) {
    return (c & 0xFC00) == 0xD800;
}
inline bool IsTrailingSurrogateUTF16(uint16_t c) {
    return (c & 0xFC00) == 0xDC00;
}

} // namespace SkUTF
