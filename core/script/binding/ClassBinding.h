#pragma once

#include "core/script/binding/Convert.h"

#include <v8-function-callback.h>
#include <v8-function.h>
#include <v8-template.h>

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace orrery::binding {

namespace detail {

// The argument list of a bound callable: a member function of T, or a free function taking T& first.
template <typename F> struct Signature;
template <typename R, typename C, typename... A> struct Signature<R (C::*)(A...)> {
    using Result = R;
    using Args = std::tuple<std::decay_t<A>...>;
};
template <typename R, typename C, typename... A> struct Signature<R (C::*)(A...) const> {
    using Result = R;
    using Args = std::tuple<std::decay_t<A>...>;
};
template <typename R, typename C, typename... A> struct Signature<R (*)(C&, A...)> {
    using Result = R;
    using Args = std::tuple<std::decay_t<A>...>;
};

using CallbackInfo = v8::FunctionCallbackInfo<v8::Value>;

template <typename R> v8::Local<v8::Value> toScript(v8::Isolate* isolate, R&& value) {
    using D = std::decay_t<R>;
    if constexpr (requires { Convert<D>::to(isolate, value); })
        return Convert<D>::to(isolate, std::forward<R>(value));
    else
        return wrapObject(isolate, std::make_unique<D>(std::forward<R>(value)));
}

template <auto Fn, typename T> decltype(auto) call(T& self, auto&&... args) {
    if constexpr (std::is_member_function_pointer_v<decltype(Fn)>)
        return (self.*Fn)(std::forward<decltype(args)>(args)...);
    else
        return Fn(self, std::forward<decltype(args)>(args)...);
}

void throwCountMismatch();

// Checks the count, converts the arguments left to right and sets the result.
template <auto Fn, typename T, std::size_t... I>
void invoke(T& self, const CallbackInfo& info, std::index_sequence<I...>) {
    using S = Signature<decltype(Fn)>;
    v8::Isolate* isolate = info.GetIsolate();
    if (info.Length() != int(sizeof...(I)))
        throwCountMismatch();
    std::tuple<decltype(Convert<std::tuple_element_t<I, typename S::Args>>::from(isolate, info[I]))...> args{
        Convert<std::tuple_element_t<I, typename S::Args>>::from(isolate, info[I])...};
    if constexpr (std::is_void_v<typename S::Result>)
        call<Fn>(self, std::get<I>(args)...);
    else
        info.GetReturnValue().Set(toScript(isolate, call<Fn>(self, std::get<I>(args)...)));
}

template <typename T> T& self(const CallbackInfo& info) {
    Instance* instance = findInstance(info.GetIsolate(), info.This());
    if (!instance || instance->info->type != std::type_index(typeid(T)))
        throw std::runtime_error("method called on null instance");
    return *static_cast<T*>(instance->object);
}

template <typename T, auto Fn> void methodCallback(const CallbackInfo& info) {
    guarded(info.GetIsolate(), [&] {
        using S = Signature<decltype(Fn)>;
        invoke<Fn>(self<T>(info), info, std::make_index_sequence<std::tuple_size_v<typename S::Args>>{});
    });
}

template <typename T, auto Member> void getterCallback(const CallbackInfo& info) {
    guarded(info.GetIsolate(),
            [&] { info.GetReturnValue().Set(toScript(info.GetIsolate(), self<T>(info).*Member)); });
}

template <typename T, auto Member> void setterCallback(const CallbackInfo& info) {
    guarded(info.GetIsolate(), [&] {
        using V = std::decay_t<decltype(std::declval<T&>().*Member)>;
        if (info.Length() != 1)
            throwCountMismatch();
        T& target = self<T>(info);
        target.*Member = Convert<V>::from(info.GetIsolate(), info[0]);
    });
}

template <typename T, typename... A, std::size_t... I>
std::unique_ptr<T> construct(const CallbackInfo& info, std::index_sequence<I...>) {
    v8::Isolate* isolate = info.GetIsolate();
    if (info.Length() != int(sizeof...(A)))
        throwCountMismatch();
    std::tuple<decltype(Convert<A>::from(isolate, info[I]))...> args{Convert<A>::from(isolate, info[I])...};
    // Braces for plain records: clang 14 does not build aggregates from parentheses.
    if constexpr (std::is_aggregate_v<T>)
        return std::unique_ptr<T>(new T{std::get<I>(args)...});
    else
        return std::make_unique<T>(std::get<I>(args)...);
}

template <typename T, typename... A> void constructCallback(const CallbackInfo& info) {
    v8::Isolate* isolate = info.GetIsolate();
    guarded(isolate, [&] {
        if (!info.IsConstructCall())
            throw std::runtime_error("constructor called without new");
        IsolateRecord* record = IsolateRecord::get(isolate);
        ClassInfo* classInfo = record ? record->findClass(typeid(T)) : nullptr;
        if (!classInfo)
            throw std::runtime_error("class is not registered in this isolate");
        std::unique_ptr<T> object = construct<T, A...>(info, std::index_sequence_for<A...>{});
        classInfo->adopt(*record, info.This(), object.release());
    });
}

std::string isolateAddress(v8::Isolate* isolate);

} // namespace detail

// Binds class T in one isolate under a script name: constructor, methods and properties stand on the
// prototype, and the constructor function bears the name. Objects made by scripts, and those that the
// engine wraps, are owned by their script objects. Calls check the exact argument count and the kind of
// every argument and throw their errors into the script as plain strings.
template <typename T> class ClassBinding {
public:
    // Throws when T is already bound in the isolate: "<name> is already registered in isolate <address>".
    ClassBinding(v8::Isolate* isolate, const std::string& name) : isolate_(isolate) {
        IsolateRecord& record = IsolateRecord::attach(isolate);
        if (record.findClass(typeid(T)))
            throw std::runtime_error(name + " is already registered in isolate " +
                                     detail::isolateAddress(isolate));
        template_ = v8::FunctionTemplate::New(isolate);
        template_->SetClassName(detail::toScript(isolate, name).template As<v8::String>());
        template_->InstanceTemplate()->SetInternalFieldCount(1);
        template_->Inherit(record.wrappedRoot().Get(isolate));
        auto info = std::make_unique<ClassInfo>(typeid(T), name, sizeof(T),
                                                [](void* object) { delete static_cast<T*>(object); });
        info->functionTemplate.Reset(isolate, template_);
        record.addClass(typeid(T), std::move(info));
    }

    template <typename... A> ClassBinding& constructor() {
        template_->SetCallHandler(&detail::constructCallback<T, A...>);
        return *this;
    }

    template <auto Fn> ClassBinding& method(const char* name) {
        template_->PrototypeTemplate()->Set(
            isolate_, name, v8::FunctionTemplate::New(isolate_, &detail::methodCallback<T, Fn>));
        return *this;
    }

    // A data member as an accessor that cannot be deleted.
    template <auto Member> ClassBinding& property(const char* name) {
        template_->PrototypeTemplate()->SetAccessorProperty(
            key(name), v8::FunctionTemplate::New(isolate_, &detail::getterCallback<T, Member>),
            v8::FunctionTemplate::New(isolate_, &detail::setterCallback<T, Member>), v8::DontDelete);
        return *this;
    }

    // A property computed by a getter (and, when given, written by a one-argument setter).
    template <auto Getter, auto Setter = nullptr> ClassBinding& accessor(const char* name) {
        v8::Local<v8::FunctionTemplate> setter;
        if constexpr (Setter != nullptr)
            setter = v8::FunctionTemplate::New(isolate_, &detail::methodCallback<T, Setter>);
        template_->PrototypeTemplate()->SetAccessorProperty(
            key(name), v8::FunctionTemplate::New(isolate_, &detail::methodCallback<T, Getter>), setter,
            v8::DontDelete);
        return *this;
    }

    v8::Local<v8::FunctionTemplate> functionTemplate() const { return template_; }

private:
    v8::Local<v8::Name> key(const char* name) const {
        return v8::String::NewFromUtf8(isolate_, name).ToLocalChecked();
    }

    v8::Isolate* isolate_;
    v8::Local<v8::FunctionTemplate> template_;
};

// Unbinds T from the isolate and frees every object of it that scripts still own.
template <typename T> void unregisterClass(v8::Isolate* isolate) {
    if (IsolateRecord* record = IsolateRecord::get(isolate))
        record->removeClass(typeid(T));
}

} // namespace orrery::binding
