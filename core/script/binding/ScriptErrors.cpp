#include "core/script/binding/ScriptErrors.h"

#include <v8-exception.h>
#include <v8-isolate.h>
#include <v8-local-handle.h>
#include <v8-primitive.h>
#include <v8-value.h>

namespace orrery::binding {

void throwString(v8::Isolate* isolate, const std::string& text) {
    v8::Local<v8::String> message;
    if (v8::String::NewFromUtf8(isolate, text.data(), v8::NewStringType::kNormal, int(text.size()))
            .ToLocal(&message))
        isolate->ThrowException(message);
}

std::string typeOf(v8::Isolate* isolate, v8::Local<v8::Value> value) {
    if (value.IsEmpty())
        return "<empty>";
    v8::String::Utf8Value text(isolate, value->TypeOf(isolate));
    return *text ? std::string(*text, text.length()) : std::string("<empty>");
}

} // namespace orrery::binding
