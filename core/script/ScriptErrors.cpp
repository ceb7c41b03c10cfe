#include "core/script/JSError.h"

#include <spdlog/spdlog.h>
#include <v8-context.h>
#include <v8-exception.h>
#include <v8-isolate.h>
#include <v8-local-handle.h>
#include <v8-message.h>
#include <v8-primitive.h>

#include <fmt/format.h>

namespace orrery {
namespace {

constexpr const char* kLetHint =
    " each expression has a single (unique to the layer) global context across time, "
    "please use `var` instead of `let` or avoid the use of `let` at the global level.";

// "<br>", the source line, "<br>" and a marker under the failing columns.
std::string sourceAndMarker(v8::Isolate* isolate, v8::Local<v8::Context> context,
                            v8::Local<v8::Message> message) {
    v8::Local<v8::String> sourceLine;
    const std::string line =
        message->GetSourceLine(context).ToLocal(&sourceLine) ? toUtf8(isolate, sourceLine) : std::string();
    const int start = message->GetStartColumn(context).FromMaybe(0);
    const int end = message->GetEndColumn(context).FromMaybe(0);
    return "<br>" + line + "<br>" + std::string(size_t(std::max(start, 0)), '-') +
           std::string(size_t(std::max(end - start, 0)), '^');
}

std::string resourceName(v8::Isolate* isolate, v8::Local<v8::Message> message) {
    return toUtf8(isolate, message->GetScriptOrigin().ResourceName());
}

// The stack trace of the caught exception; empty when it has none.
std::string stackTrace(v8::Isolate* isolate, v8::Local<v8::Context> context, v8::TryCatch& tryCatch) {
    v8::Local<v8::Value> trace;
    if (!tryCatch.StackTrace(context).ToLocal(&trace) || !trace->IsString() ||
        trace.As<v8::String>()->Length() == 0)
        return {};
    return toUtf8(isolate, trace);
}

} // namespace

std::string toUtf8(v8::Isolate* isolate, v8::Local<v8::Value> value) {
    if (value.IsEmpty())
        return "<string conversion failed>";
    v8::String::Utf8Value text(isolate, value);
    return *text ? std::string(*text, text.length()) : std::string("<string conversion failed>");
}

JSError checkResult(v8::Isolate* isolate, v8::MaybeLocal<v8::Value> result, v8::TryCatch& tryCatch,
                    bool detailed) {
    JSError error;
    if (!result.IsEmpty())
        return error;
    error.ok = false;
    v8::HandleScope scope(isolate);
    const v8::Local<v8::Context> context = isolate->GetCurrentContext();
    const std::string exception = toUtf8(isolate, tryCatch.Exception());
    const v8::Local<v8::Message> message = tryCatch.Message();
    if (!detailed) {
        spdlog::error(
            "JavaScript: Errors detected in an encrypted script, please contact the script author.");
        return error;
    }
    if (message.IsEmpty()) {
        spdlog::error("JavaScript Error: {}.", exception);
        error.message = exception;
        return error;
    }
    if (std::string trace = stackTrace(isolate, context, tryCatch); !trace.empty()) {
        spdlog::error("{}", trace);
        error.message = std::move(trace);
    }
    const std::string hint = exception.find("has already been declared") != std::string::npos ? kLetHint : "";
    spdlog::error("{}", fmt::format("JavaScript Error: {}:{}: {}:{}", resourceName(isolate, message),
                                    message->GetLineNumber(context).FromMaybe(0), exception, hint) +
                            sourceAndMarker(isolate, context, message));
    return error;
}

JSError reportException(v8::Isolate* isolate, v8::TryCatch* tryCatch) {
    v8::HandleScope scope(isolate);
    JSError error{false, {}};
    const v8::Local<v8::Context> context = isolate->GetCurrentContext();
    const v8::Local<v8::Value> caught = tryCatch->Exception();
    const v8::Local<v8::Message> message = tryCatch->Message();
    if (message.IsEmpty()) {
        if (caught.IsEmpty()) {
            error.message = "Compile Failure due to a syntax error. V8 Provided no further information.";
            spdlog::error("{}", error.message);
        } else {
            error.message = toUtf8(isolate, caught);
            spdlog::error("JavaScript Error: {}.", error.message);
        }
        return error;
    }
    spdlog::error("{}", fmt::format("JavaScript Error: {}:{}: {}:", resourceName(isolate, message),
                                    message->GetLineNumber(context).FromMaybe(0), toUtf8(isolate, caught)) +
                            sourceAndMarker(isolate, context, message));
    if (std::string trace = stackTrace(isolate, context, *tryCatch); !trace.empty()) {
        spdlog::error("{}", trace);
        error.message = std::move(trace);
    }
    return error;
}

} // namespace orrery
