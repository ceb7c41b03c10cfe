#include "programs/cli/PromptLine.h"

#include "core/script/JSError.h"

#include <v8-context.h>
#include <v8-exception.h>
#include <v8-isolate.h>
#include <v8-local-handle.h>
#include <v8-primitive.h>
#include <v8-script.h>

#include <spdlog/spdlog.h>

void runPromptLine(v8::Local<v8::Context> context, const std::string& line) {
    v8::Isolate* isolate = context->GetIsolate();
    v8::HandleScope handles(isolate);
    v8::Context::Scope contextScope(context);
    v8::TryCatch tryCatch(isolate);
    v8::Local<v8::String> source;
    v8::Local<v8::Script> script;
    if (v8::String::NewFromUtf8(isolate, line.data(), v8::NewStringType::kNormal,
                                static_cast<int>(line.size()))
            .ToLocal(&source) &&
        v8::Script::Compile(context, source).ToLocal(&script)) {
        orrery::checkResult(isolate, script->Run(context), tryCatch, true);
        return;
    }
    if (tryCatch.HasCaught()) {
        v8::String::Utf8Value text(isolate, tryCatch.Exception());
        spdlog::warn("Script compilation failed: {}", *text ? *text : "<unknown exception>");
        return;
    }
    spdlog::warn("Could not compile script (check for syntax errors).");
}
