#include "src/base/SkUTF.h"

namespace {

bool isValidCharacter(int32_t c) {
    return c >= 0 && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

} // namespace

namespace SkUTF {

SkUnichar NextUTF8(const char** ptr, const char* end) {
    const auto* p = reinterpret_cast<const uint8_t*>(*ptr);
    const auto* stop = reinterpret_cast<const uint8_t*>(end);
    if (!p || p >= stop) {
        *ptr = end;
        return -1;
    }
    const uint8_t lead = *p;
    int extra;
    int32_t c;
    if (lead < 0x80) {
        *ptr += 1;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        c = lead & 0x07;
    } else {
        *ptr = end;
        return -1;
    }
    if (stop - p <= extra) {
        *ptr = end;
        return -1;
    }
    for (int i = 1; i <= extra; ++i) {
        if ((p[i] & 0xC0) != 0x80) {
            *ptr = end;
            return -1;
        }
        c = (c << 6) | (p[i] & 0x3F);
    }
    // Overlong forms would let one character hide behind several spellings.
    static constexpr int32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[extra] || !isValidCharacter(c)) {
        *ptr = end;
        return -1;
    }
    *ptr += extra + 1;
    return c;
}

SkUnichar NextUTF16(const uint16_t** ptr, const uint16_t* end) {
    const uint16_t* p = *ptr;
    if (!p || p >= end) {
        *ptr = end;
        return -1;
    }
    const uint16_t first = *p;
    if (IsTrailingSurrogateUTF16(first)) {
        *ptr = end;
        return -1;
    }
    if (!IsLeadingSurrogateUTF16(first)) {
        *ptr = p + 1;
        return first;
    }
    if (end - p < 2 || !IsTrailingSurrogateUTF16(p[1])) {
        *ptr = end;
        return -1;
    }
    *ptr = p + 2;
    return 0x10000 + ((first - 0xD800) << 10) + (p[1] - 0xDC00);
}

SkUnichar NextUTF32(const int32_t** ptr, const int32_t* end) {
    const int32_t* p = *ptr;
    if (!p || p >= end || !isValidCharacter(*p)) {
        *ptr = end;
        return -1;
    }
    *ptr = p + 1;
    return *p;
}

int CountUTF8(const char* utf8, size_t byteLength) {
    if (!utf8 && byteLength) {
        return -1;
    }
    const char* end = utf8 + byteLength;
    int count = 0;
    while (utf8 < end) {
        if (NextUTF8(&utf8, end) < 0) {
            return -1;
        }
        ++count;
    }
    return count;
}

int CountUTF16(const uint16_t* utf16, size_t byteLength) {
    if ((!utf16 && byteLength) || byteLength % 2) {
        return -1;
    }
    const uint16_t* end = utf16 + byteLength / 2;
    int count = 0;
    while (utf16 < end) {
        if (NextUTF16(&utf16, end) < 0) {
            return -1;
        }
        ++count;
    }
    return count;
}

int CountUTF32(const int32_t* utf32, size_t byteLength) {
    if ((!utf32 && byteLength) || byteLength % 4) {
        return -1;
    }
    const int32_t* end = utf32 + byteLength / 4;
    for (const int32_t* p = utf32; p < end; ++p) {
        if (!isValidCharacter(*p)) {
            return -1;
        }
    }
    return static_cast<int>(byteLength / 4);
}

size_t ToUTF8(SkUnichar uni, char utf8[kMaxBytesInUTF8Sequence]) {
    if (!isValidCharacter(uni)) {
        return 0;
    }
    char buffer[kMaxBytesInUTF8Sequence];
    char* out = utf8 ? utf8 : buffer;
    const auto c = static_cast<uint32_t>(uni);
    if (c < 0x80) {
        out[0] = static_cast<char>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<char>(0xC0 | (c >> 6));
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (c >> 12));
        out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (c >> 18));
    out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (c & 0x3F));
    return 4;
}

int ToUTF16(SkUnichar uni, uint16_t utf16[2]) {
    if (!isValidCharacter(uni)) {
        return 0;
    }
    if (uni < 0x10000) {
        if (utf16) {
            utf16[0] = static_cast<uint16_t>(uni);
        }
        return 1;
    }
    if (utf16) {
        const int32_t v = uni - 0x10000;
        utf16[0] = static_cast<uint16_t>(0xD800 + (v >> 10));
        utf16[1] = static_cast<uint16_t>(0xDC00 + (v & 0x3FF));
    }
    return 2;
}

int UTF8ToUTF16(uint16_t dst[], int dstCapacity, const char src[], size_t srcByteLength) {
    if (!src && srcByteLength) {
        return -1;
    }
    const char* end = src + srcByteLength;
    int needed = 0;
    for (const char* p = src; p < end;) {
        const SkUnichar c = NextUTF8(&p, end);
        if (c < 0) {
            return -1;
        }
        needed += ToUTF16(c);
    }
    if (dst && needed <= dstCapacity) {
        uint16_t* out = dst;
        for (const char* p = src; p < end;) {
            out += ToUTF16(NextUTF8(&p, end), out);
        }
    }
    return needed;
}

int UTF16ToUTF8(char dst[], int dstCapacity, const uint16_t src[], size_t srcLength) {
    if (!src && srcLength) {
        return -1;
    }
    const uint16_t* end = src + srcLength;
    int needed = 0;
    for (const uint16_t* p = src; p < end;) {
        const SkUnichar c = NextUTF16(&p, end);
        if (c < 0) {
            return -1;
        }
        needed += static_cast<int>(ToUTF8(c));
    }
    if (dst && needed <= dstCapacity) {
        char* out = dst;
        for (const uint16_t* p = src; p < end;) {
            out += ToUTF8(NextUTF16(&p, end), out);
        }
    }
    return needed;
}

} // namespace SkUTF
