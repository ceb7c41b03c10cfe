#include "api/script/FireCallback.h"

#include "core/script/JSError.h"

#include <spdlog/spdlog.h>
#include <v8-context.h>
#include <v8-exception.h>
#include <v8-function.h>
#include <v8-isolate.h>
#include <v8-local-handle.h>
#include <v8-object.h>
#include <v8-primitive.h>

namespace orrery {

void fireCallback(const std::string& name, v8::Isolate* isolate, const v8::PersistentBase<v8::Object>& object,
                  std::vector<v8::Local<v8::Value>>* arguments) {
    if (object.IsEmpty())
        return;
    v8::Isolate::Scope isolateScope(isolate);
    v8::HandleScope handleScope(isolate);
    const v8::Local<v8::Object> receiver = object.Get(isolate);
    v8::Local<v8::Context> context;
    if (!receiver->GetCreationContext().ToLocal(&context))
        return;
    v8::Context::Scope contextScope(context);
    v8::TryCatch tryCatch(isolate);
    v8::Local<v8::String> key;
    v8::Local<v8::Value> property;
    if (!v8::String::NewFromUtf8(isolate, name.data(), v8::NewStringType::kNormal,
                                 static_cast<int>(name.size()))
             .ToLocal(&key) ||
        !receiver->Get(context, key).ToLocal(&property) || !property->IsFunction()) {
        spdlog::debug("Script callback '{}' is not a function.", name);
        return;
    }
    std::vector<v8::Local<v8::Value>> none;
    std::vector<v8::Local<v8::Value>>& values = arguments ? *arguments : none;
    const v8::MaybeLocal<v8::Value> result =
        property.As<v8::Function>()->Call(context, receiver, static_cast<int>(values.size()), values.data());
    checkResult(isolate, result, tryCatch, true);
}

} // namespace orrery
