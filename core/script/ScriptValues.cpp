#include "core/script/ScriptValues.h"

#include "core/script/ScriptObjects.h"

#include <v8-context.h>
#include <v8-exception.h>
#include <v8-isolate.h>
#include <v8-json.h>
#include <v8-local-handle.h>
#include <v8-object.h>
#include <v8-primitive.h>

#include <initializer_list>
#include <utility>

namespace orrery {
namespace {

void setGlobalObject(v8::Isolate* isolate, v8::Local<v8::Context> context, const std::string& name,
                     std::initializer_list<std::pair<const char*, v8::Local<v8::Value>>> properties) {
    const v8::Local<v8::Object> object = v8::Object::New(isolate);
    for (const auto& [key, value] : properties)
        static_cast<void>(object->Set(context, scriptKey(isolate, key), value).FromMaybe(false));
    static_cast<void>(context->Global()->Set(context, scriptKey(isolate, name), object).FromMaybe(false));
}

// The object under the group name, made when the property is undefined.
v8::Local<v8::Object> groupObject(v8::Isolate* isolate, v8::Local<v8::Context> context,
                                  v8::Local<v8::Object> object, const std::string& group) {
    const v8::Local<v8::String> key = scriptKey(isolate, group);
    v8::Local<v8::Value> value;
    if (object->Get(context, key).ToLocal(&value) && !value->IsUndefined()) {
        v8::Local<v8::Object> existing;
        if (value->ToObject(context).ToLocal(&existing))
            return existing;
    }
    const v8::Local<v8::Object> made = v8::Object::New(isolate);
    static_cast<void>(object->Set(context, key, made).FromMaybe(false));
    return made;
}

} // namespace

template <>
void setGlobalVariable<Color>(const Color& value, const std::string& name, v8::Isolate* isolate,
                              v8::Local<v8::Context> context) {
    v8::HandleScope scope(isolate);
    setGlobalObject(isolate, context, name,
                    {{"a", v8::Integer::New(isolate, int(value.argb >> 24))},
                     {"b", v8::Integer::New(isolate, int(value.argb & 255))},
                     {"g", v8::Integer::New(isolate, int((value.argb >> 8) & 255))},
                     {"r", v8::Integer::New(isolate, int((value.argb >> 16) & 255))}});
}

template <>
void setGlobalVariable<num2<double>>(const num2<double>& value, const std::string& name, v8::Isolate* isolate,
                                     v8::Local<v8::Context> context) {
    v8::HandleScope scope(isolate);
    setGlobalObject(isolate, context, name,
                    {{"x", v8::Number::New(isolate, value.x)}, {"y", v8::Number::New(isolate, value.y)}});
}

template <>
void setGlobalVariable<num3<double>>(const num3<double>& value, const std::string& name, v8::Isolate* isolate,
                                     v8::Local<v8::Context> context) {
    v8::HandleScope scope(isolate);
    setGlobalObject(isolate, context, name,
                    {{"x", v8::Number::New(isolate, value.x)},
                     {"y", v8::Number::New(isolate, value.y)},
                     {"z", v8::Number::New(isolate, value.z)}});
}

template <>
void setGlobalVariable<num2<int>>(const num2<int>& value, const std::string& name, v8::Isolate* isolate,
                                  v8::Local<v8::Context> context) {
    v8::HandleScope scope(isolate);
    setGlobalObject(isolate, context, name,
                    {{"x", v8::Integer::New(isolate, value.x)}, {"y", v8::Integer::New(isolate, value.y)}});
}

void setNestedNumber(v8::Isolate* isolate, v8::Local<v8::Object> object, const std::string& group,
                     const std::string& key, double value) {
    v8::HandleScope scope(isolate);
    const v8::Local<v8::Context> context = isolate->GetCurrentContext();
    static_cast<void>(
        groupObject(isolate, context, object, group)
            ->Set(context, scriptKey(isolate, key), v8::Number::New(isolate, double(float(value))))
            .FromMaybe(false));
}

void setNestedInteger(v8::Isolate* isolate, v8::Local<v8::Object> object, const std::string& group,
                      const std::string& key, int value) {
    v8::HandleScope scope(isolate);
    const v8::Local<v8::Context> context = isolate->GetCurrentContext();
    static_cast<void>(groupObject(isolate, context, object, group)
                          ->Set(context, scriptKey(isolate, key), v8::Integer::New(isolate, value))
                          .FromMaybe(false));
}

v8::Local<v8::Value> jsonStringToV8(v8::Isolate* isolate, const char* text, std::size_t length) {
    if (length == 0)
        return {};
    v8::EscapableHandleScope scope(isolate);
    v8::TryCatch tryCatch(isolate);
    const v8::Local<v8::Context> context = isolate->GetCurrentContext();
    v8::Local<v8::String> source;
    if (!v8::String::NewFromUtf8(isolate, text, v8::NewStringType::kNormal, int(length)).ToLocal(&source))
        return {};
    v8::Local<v8::Value> parsed;
    if (v8::JSON::Parse(context, source).ToLocal(&parsed))
        return scope.Escape(parsed);
    return tryCatch.HasCaught() ? scope.Escape(tryCatch.Exception()) : v8::Local<v8::Value>();
}

} // namespace orrery
