#include "core/script/V8Console.h"

#include "core/script/binding/IsolateRecord.h"

#include <spdlog/spdlog.h>
#include <v8-context.h>
#include <v8-exception.h>
#include <v8-external.h>
#include <v8-function-callback.h>
#include <v8-function.h>
#include <v8-isolate.h>
#include <v8-local-handle.h>
#include <v8-object.h>
#include <v8-primitive.h>

#include <string>

namespace orrery {
namespace {

std::string argumentsText(v8::Isolate* isolate, const v8::FunctionCallbackInfo<v8::Value>& arguments) {
    std::string text;
    for (int i = 0; i < arguments.Length(); ++i) {
        v8::HandleScope scope(isolate);
        if (i > 0)
            text += ' ';
        v8::Local<v8::Value> value = arguments[i];
        if (value->IsSymbol())
            value = value.As<v8::Symbol>()->Description(isolate);
        v8::TryCatch tryCatch(isolate);
        v8::Local<v8::String> string;
        if (value->ToString(isolate->GetCurrentContext()).ToLocal(&string)) {
            v8::String::Utf8Value utf8(isolate, string);
            text.append(*utf8, utf8.length());
        } else {
            text += "[Object]";
        }
    }
    return text;
}

// The console that the call's function was installed for, when it still serves its isolate.
V8Console* consoleOf(const v8::FunctionCallbackInfo<v8::Value>& arguments) {
    void* console = arguments.Data().As<v8::External>()->Value();
    const binding::IsolateRecord* record = binding::IsolateRecord::get(arguments.GetIsolate());
    return record && record->console == console ? static_cast<V8Console*>(console) : nullptr;
}

template <void (V8Console::*Method)(const v8::FunctionCallbackInfo<v8::Value>&)>
void forward(const v8::FunctionCallbackInfo<v8::Value>& arguments) {
    if (V8Console* console = consoleOf(arguments))
        (console->*Method)(arguments);
}

} // namespace

V8Console::V8Console(v8::Isolate* isolate) : isolate_(isolate) {
    binding::IsolateRecord::attach(isolate).console = this;
}

V8Console::~V8Console() {
    binding::IsolateRecord* record = binding::IsolateRecord::get(isolate_);
    if (record && record->console == this)
        record->console = nullptr;
}

void V8Console::install(v8::Local<v8::Context> context) {
    v8::HandleScope scope(isolate_);
    v8::Local<v8::Value> console;
    if (!context->Global()
             ->Get(context, v8::String::NewFromUtf8Literal(isolate_, "console"))
             .ToLocal(&console) ||
        !console->IsObject())
        return;
    const v8::Local<v8::External> data = v8::External::New(isolate_, this);
    const auto set = [&](const char* name, v8::FunctionCallback callback) {
        v8::Local<v8::Function> function;
        if (v8::Function::New(context, callback, data).ToLocal(&function))
            static_cast<void>(
                console.As<v8::Object>()
                    ->Set(context, v8::String::NewFromUtf8(isolate_, name).ToLocalChecked(), function)
                    .FromMaybe(false));
    };
    set("log", &forward<&V8Console::Log>);
    set("info", &forward<&V8Console::Info>);
    set("warn", &forward<&V8Console::Warn>);
    set("error", &forward<&V8Console::Error>);
    set("debug", &forward<&V8Console::Debug>);
}

void V8Console::Debug(const v8::FunctionCallbackInfo<v8::Value>& arguments) {
    spdlog::debug("JavaScript: {}", argumentsText(isolate_, arguments));
}

void V8Console::Error(const v8::FunctionCallbackInfo<v8::Value>& arguments) {
    spdlog::error("JavaScript: {}", argumentsText(isolate_, arguments));
}

void V8Console::Info(const v8::FunctionCallbackInfo<v8::Value>& arguments) {
    spdlog::info("JavaScript: {}", argumentsText(isolate_, arguments));
}

void V8Console::Log(const v8::FunctionCallbackInfo<v8::Value>& arguments) {
    spdlog::info("JavaScript: {}", argumentsText(isolate_, arguments));
}

void V8Console::Warn(const v8::FunctionCallbackInfo<v8::Value>& arguments) {
    spdlog::warn("JavaScript: {}", argumentsText(isolate_, arguments));
}

} // namespace orrery
