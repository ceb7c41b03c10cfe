#include "src/base/SkStringUtils.h"

#include "include/core/SkString.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <string_view>

namespace skc {

void appendScalar(SkString* str, SkScalar value, bool asHex) {
    if (asHex) {
        str->appendf("SkBits2Float(0x%08x)", std::bit_cast<uint32_t>(value));
        return;
    }
    // to_chars matches "%.9g" in the "C" locale whatever locale the application set, so the
    // text always uses '.'.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                      std::chars_format::general, 9);
    const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    str->append(text);
    if (text.find('.') != std::string_view::npos) {
        str->appendUnichar('f');
    }
}

} // namespace skc
