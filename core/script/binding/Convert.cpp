#include "core/script/binding/Convert.h"

namespace orrery::binding {

std::invalid_argument wrongKind(v8::Isolate* isolate, const char* expected, v8::Local<v8::Value> value) {
    return std::invalid_argument(std::string("expected ") + expected + ", typeof=" + typeOf(isolate, value));
}

} // namespace orrery::binding
