#include "base/SkStringUtils.h"

#include "include/core/SkString.h"

#include <bit>
#include <cstdint>

namespace skc {

void appendScalar(SkString* str, SkScalar value, bool asHex) {
    if (asHex) {
        str->appendf("SkBits2Float(0x%08x)", std::bit_cast<uint32_t>(value));
        return;
    }
    SkString tmp;
    tmp.printf("%.9g", static_cast<double>(value));
    if (tmp.contains('.')) {
        tmp.appendUnichar('f');
    }
    str->append(tmp);
}

} // namespace skc
