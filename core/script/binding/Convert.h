#pragma once

#include "core/script/binding/ClassInfo.h"
#include "core/script/binding/IsolateRecord.h"
#include "core/script/binding/ScriptErrors.h"

#include <v8-container.h>
#include <v8-context.h>
#include <v8-isolate.h>
#include <v8-local-handle.h>
#include <v8-object.h>
#include <v8-primitive.h>
#include <v8-value.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>

namespace orrery::binding {

// The error of a value of the wrong kind, e.g. "expected Number, typeof=string".
std::invalid_argument wrongKind(v8::Isolate* isolate, const char* expected, v8::Local<v8::Value> value);

// The native object that a script object of class T wraps; throws when the value is no object, or when
// it wraps no T that still lives.
template <typename T> T* unwrapObject(v8::Isolate* isolate, v8::Local<v8::Value> value) {
    if (value.IsEmpty() || !value->IsObject())
        throw wrongKind(isolate, "Object", value);
    Instance* instance = findInstance(isolate, value);
    if (!instance || instance->info->type != std::type_index(typeid(T)))
        throw std::runtime_error("failed to unwrap C++ object");
    return static_cast<T*>(instance->object);
}

// A new script object of class T, made in the current context, that owns the object; empty when T is
// not bound in the isolate.
template <typename T> v8::Local<v8::Object> wrapObject(v8::Isolate* isolate, std::unique_ptr<T> object) {
    IsolateRecord* record = IsolateRecord::get(isolate);
    ClassInfo* info = record ? record->findClass(typeid(T)) : nullptr;
    if (!info)
        return {};
    return info->wrap(*record, isolate->GetCurrentContext(), object.release());
}

// Conversions of arguments and results between script values and C++ values.
template <typename T, typename = void> struct Convert {
    // Class arguments: the object a script object wraps.
    static T& from(v8::Isolate* isolate, v8::Local<v8::Value> value) {
        return *unwrapObject<T>(isolate, value);
    }
};

template <> struct Convert<double> {
    static double from(v8::Isolate* isolate, v8::Local<v8::Value> value) {
        if (!value->IsNumber())
            throw wrongKind(isolate, "Number", value);
        return value.As<v8::Number>()->Value();
    }
    static v8::Local<v8::Value> to(v8::Isolate* isolate, double value) {
        return v8::Number::New(isolate, value);
    }
};

template <> struct Convert<int> {
    static int from(v8::Isolate* isolate, v8::Local<v8::Value> value) {
        if (!value->IsNumber())
            throw wrongKind(isolate, "Number", value);
        return value->Int32Value(isolate->GetCurrentContext()).FromMaybe(0);
    }
    static v8::Local<v8::Value> to(v8::Isolate* isolate, int value) {
        return v8::Integer::New(isolate, value);
    }
};

template <> struct Convert<bool> {
    static bool from(v8::Isolate* isolate, v8::Local<v8::Value> value) {
        if (!value->IsBoolean())
            throw wrongKind(isolate, "Boolean", value);
        return value->BooleanValue(isolate);
    }
    static v8::Local<v8::Value> to(v8::Isolate* isolate, bool value) {
        return v8::Boolean::New(isolate, value);
    }
};

template <> struct Convert<std::string> {
    static std::string from(v8::Isolate* isolate, v8::Local<v8::Value> value) {
        if (!value->IsString())
            throw wrongKind(isolate, "String", value);
        v8::String::Utf8Value text(isolate, value);
        return std::string(*text, text.length());
    }
    static v8::Local<v8::Value> to(v8::Isolate* isolate, const std::string& value) {
        return v8::String::NewFromUtf8(isolate, value.data(), v8::NewStringType::kNormal, int(value.size()))
            .FromMaybe(v8::Local<v8::String>());
    }
};

template <> struct Convert<v8::Local<v8::Value>> {
    static v8::Local<v8::Value> from(v8::Isolate*, v8::Local<v8::Value> value) { return value; }
    static v8::Local<v8::Value> to(v8::Isolate*, v8::Local<v8::Value> value) { return value; }
};

} // namespace orrery::binding
