#pragma once

#include "include/private/base/SkAPI.h"
#include "include/private/base/SkAssert.h"
#include "include/private/base/SkDebug.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>

static constexpr int32_t SK_MaxS32 = INT32_MAX;
static constexpr int32_t SK_MinS32 = -SK_MaxS32;
static constexpr int32_t SK_NaN32 = INT32_MIN;
static constexpr int64_t SK_MaxS64 = INT64_MAX;
static constexpr int64_t SK_MinS64 = -SK_MaxS64;
static constexpr uint32_t SK_MaxU32 = UINT32_MAX;
static constexpr int16_t SK_MaxS16 = INT16_MAX;
static constexpr int16_t SK_MinS16 = -SK_MaxS16;
static constexpr uint16_t SK_MaxU16 = 0xFFFF;

// A Unicode code point, a glyph index within a typeface, and a duration in milliseconds.
typedef int32_t SkUnichar;
typedef uint16_t SkGlyphID;
typedef uint32_t SkMSec;

// An OpenType tag: four ASCII bytes, the first in the high byte.
typedef uint32_t SkFourByteTag;
static inline constexpr SkFourByteTag SkSetFourByteTag(char a, char b, char c, char d) {
    return (static_cast<uint32_t>(static_cast<uint8_t>(a)) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(b)) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(c)) << 8) |
           static_cast<uint32_t>(static_cast<uint8_t>(d));
}

// Unsigned types at least as wide as 8 and 16 bits, for passing bytes and halfwords by value.
typedef unsigned U8CPU;
typedef unsigned U16CPU;

static inline void sk_bzero(void* buffer, size_t size) {
    if (size) {
        std::memset(buffer, 0, size);
    }
}

template <typename T> constexpr T SkAlign2(T x) {
    return (x + 1) >> 1 << 1;
}
template <typename T> constexpr T SkAlign4(T x) {
    return (x + 3) >> 2 << 2;
}
template <typename T> constexpr T SkAlign8(T x) {
    return (x + 7) >> 3 << 3;
}

template <typename T> constexpr bool SkIsAlign4(T x) {
    return 0 == (x & 3);
}

#define SkToBool(cond) (static_cast<bool>(cond))
