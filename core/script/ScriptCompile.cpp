#include "core/script/ScriptCompile.h"

#include "core/script/JSError.h"
#include "core/script/ScriptObjects.h"

#include <spdlog/spdlog.h>
#include <v8-context.h>
#include <v8-exception.h>
#include <v8-isolate.h>
#include <v8-local-handle.h>
#include <v8-object.h>
#include <v8-primitive.h>
#include <v8-script.h>

namespace orrery {

v8::MaybeLocal<v8::Script> compileScript(v8::Isolate* isolate, v8::Local<v8::Context> context,
                                         const std::string& source, v8::TryCatch& tryCatch) {
    v8::Local<v8::String> text;
    v8::Local<v8::Script> script;
    if (v8::String::NewFromUtf8(isolate, source.c_str()).ToLocal(&text) &&
        v8::Script::Compile(context, text).ToLocal(&script))
        return script;
    if (tryCatch.HasCaught()) {
        v8::String::Utf8Value exception(isolate, tryCatch.Exception());
        spdlog::warn("Script compilation failed: {}", *exception ? std::string(*exception, exception.length())
                                                                 : std::string("<unknown exception>"));
    } else {
        spdlog::warn("Could not compile script (check for syntax errors).");
    }
    return {};
}

v8::MaybeLocal<v8::Object> globalObject(v8::Isolate* isolate, v8::Local<v8::Context> context,
                                        const char* name) {
    v8::Local<v8::Value> value;
    if (!context->Global()->Get(context, scriptKey(isolate, name)).ToLocal(&value) || !value->IsObject())
        return {};
    return value.As<v8::Object>();
}

} // namespace orrery
