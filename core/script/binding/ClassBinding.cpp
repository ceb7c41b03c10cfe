#include "core/script/binding/ClassBinding.h"

#include <cstdio>

namespace orrery::binding::detail {

void throwCountMismatch() {
    throw std::runtime_error("argument count does not match function definition");
}

std::string isolateAddress(v8::Isolate* isolate) {
    char text[32];
    std::snprintf(text, sizeof text, "%p", static_cast<void*>(isolate));
    return text;
}

} // namespace orrery::binding::detail
