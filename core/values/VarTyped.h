#pragma once

// The bodies of Var's typed members and of VarTypedHandler<T>. Only the sources that define a value
// type's handler include this header (it brings in the full JSON library); they end with
//     ORRERY_VAR_TYPE(HandlerClass, ValueType);
//     static const RegisterVarType<ValueType> registerValueType; // registered types only
// The macro defines handlerForType<ValueType>() and compiles (and exports from Core) the whole typed
// family of Var and of VarTypedHandler for that type; ValueType may contain commas. Sources that see only
// a handler's declaration may call its typed members directly once the optimiser devirtualises them,
// so every member is compiled here, not only those some call in this source happens to need. A handler's
// header declares its handlerForType specialisation so that every caller sees it:
//     template <> const VarHandler* handlerForType<ValueType>();
// VarInt.cpp and VarTuple.cpp follow this pattern.

#include "core/values/Demangle.h"
#include "core/values/Var.h"
#include "core/values/VarTypedHandler.h"

#include <nlohmann/json.hpp>

#include <type_traits>
#include <utility>

// A copy of the object at value, or T's default when there is none.
template <typename T> T copyOrDefault(const T* value) {
    return value ? T(*value) : T();
}

namespace orrery::detail {
template <typename T>
constexpr bool isVarNumber = std::is_same_v<T, int> || std::is_same_v<T, short> || std::is_same_v<T, double>;
} // namespace orrery::detail

template <typename U, typename T>
requires orrery::detail::VarValueArgument<T> Var::Var(U&& value) {
    if constexpr (std::is_same_v<T, unsigned int>) {
        hold<int>(static_cast<int>(value));
    } else if constexpr (varCopiesRvalues<T>) {
        hold<T>(static_cast<const T&>(value));
    } else {
        hold<T>(std::forward<U>(value));
    }
}

template <typename U, typename T>
requires(std::is_same_v<U, const char> || !std::is_const_v<U>) Var::Var(U* pointer) {
    if constexpr (std::is_same_v<U, const char>) {
        hold<std::string>(pointer ? pointer : "");
    } else {
        data_ = pointer;
        type_ = &typeid(T);
        handler_ = handlerForType<T>();
    }
}

template <typename T>
Var::Var(std::shared_ptr<T> shared)
    : type_(&typeid(T)), owner_(std::move(shared)), data_(owner_.get()), handler_(handlerForType<T>()) {}

template <typename T> T Var::as() const {
    if constexpr (std::is_same_v<T, int>) {
        return numberAsInt();
    } else if constexpr (std::is_same_v<T, short>) {
        return numberAsShort();
    } else if constexpr (std::is_same_v<T, double>) {
        return numberAsDouble();
    } else {
        if (*type_ == typeid(T))
            return copyOrDefault<T>(static_cast<const T*>(data_));
        logTypeError("as value", demangledTypeName<T>());
        return T();
    }
}

template <typename T> T* Var::as_ptr() const {
    if (*type_ == typeid(T) && data_)
        return static_cast<T*>(data_);
    logTypeError("as pointer", demangledTypeName<T>());
    return nullptr;
}

template <typename T> std::shared_ptr<T> Var::as_shared() const {
    if (*type_ == typeid(T) && owner_)
        return std::static_pointer_cast<T>(owner_);
    logTypeError("as shared pointer", demangledTypeName<T>());
    return {};
}

template <typename T, typename... Args> void Var::hold(Args&&... args) {
    auto held = std::make_shared<T>(std::forward<Args>(args)...);
    data_ = held.get();
    owner_ = std::move(held);
    type_ = &typeid(T);
    handler_ = handlerForType<T>();
}

template <typename T> bool Var::writableAs() const {
    // A Var without an object has nowhere to write to.
    if (*type_ == typeid(T) && data_)
        return true;
    logTypeError("set value", demangledTypeName<T>());
    return false;
}

template <typename T> void Var::set_value(const T& value) {
    if constexpr (orrery::detail::isVarNumber<T>) {
        setNumber(value);
    } else if (writableAs<T>()) {
        setData(&value);
    }
}

template <typename T>
requires(!std::is_lvalue_reference_v<T> && !std::is_const_v<T>) void Var::set_value(T&& value) {
    if constexpr (orrery::detail::isVarNumber<T>) {
        setNumber(value);
    } else if (writableAs<T>() && static_cast<void*>(&value) != data_) {
        // Moving the held object into itself changes nothing (a list would otherwise be emptied).
        if constexpr (varCopiesRvalues<T>)
            *static_cast<T*>(data_) = static_cast<const T&>(value);
        else
            *static_cast<T*>(data_) = std::move(value);
    }
}

template <typename T> void Var::set_ptr(T* pointer) {
    if (*type_ != typeid(T)) {
        logTypeError("set pointer", demangledTypeName<T>());
        return;
    }
    owner_.reset();
    data_ = pointer;
}

template <typename T> void Var::set_shared(std::shared_ptr<T> shared) {
    if (*type_ != typeid(T)) {
        logTypeError("set shared pointer", demangledTypeName<T>());
        return;
    }
    owner_ = std::move(shared);
    data_ = owner_.get();
}

template <typename T> const std::type_info& VarTypedHandler<T>::typeInfo() const {
    return typeid(T);
}

template <typename T> Var VarTypedHandler<T>::makeDefault() const {
    return Var(T());
}

template <typename T> Var VarTypedHandler<T>::clone(const Var& source) const {
    return Var(copyOrDefault<T>(static_cast<const T*>(source.data())));
}

template <typename T> void VarTypedHandler<T>::reset(Var& value) const {
    if (auto* object = static_cast<T*>(value.data()))
        *object = T();
}

template <typename T> bool VarTypedHandler<T>::equals(const Var& a, const Var& b) const {
    if (b.type() != typeid(T))
        return false;
    const auto* left = static_cast<const T*>(a.data());
    const T* right = b.as_ptr<T>();
    return left && right && *left == *right;
}

template <typename T> bool VarTypedHandler<T>::lessThan(const Var&, const Var&) const {
    return false;
}

template <typename T> void VarTypedHandler<T>::assign(Var& target, const void* value) const {
    if (auto* object = static_cast<T*>(target.data()))
        *object = *static_cast<const T*>(value);
}

template <typename T> nlohmann::json VarTypedHandler<T>::serialize(const Var& value) const {
    if (const T* object = value.as_ptr<T>())
        return serialize_(*object);
    return nullptr;
}

template <typename T> void VarTypedHandler<T>::deserialize(const nlohmann::json& json, Var& value) const {
    if (T* object = value.as_ptr<T>())
        deserialize_(json, *object);
}

template <typename T> void VarTypedHandler<T>::withDefault(const std::function<void(Var&)>& callback) const {
    T scratch{};
    Var view(&scratch);
    callback(view);
}

template <typename T> nlohmann::json VarTypedHandler<T>::serialize_(const T&) const {
    return nullptr;
}

template <typename T> void VarTypedHandler<T>::deserialize_(const nlohmann::json&, T&) const {}

#define ORRERY_VAR_TYPE(Handler, ...)                                                                        \
    template struct VarTypedHandler<__VA_ARGS__>;                                                            \
    template <> const VarHandler* handlerForType<__VA_ARGS__>() {                                            \
        static const Handler handler;                                                                        \
        return &handler;                                                                                     \
    }                                                                                                        \
    template Var::Var(__VA_ARGS__&&);                                                                        \
    template Var::Var(__VA_ARGS__&);                                                                         \
    template Var::Var(const __VA_ARGS__&);                                                                   \
    template Var::Var(const __VA_ARGS__&&);                                                                  \
    template Var::Var(__VA_ARGS__*);                                                                         \
    template Var::Var(std::shared_ptr<__VA_ARGS__>);                                                         \
    template __VA_ARGS__ Var::as<__VA_ARGS__>() const;                                                       \
    template __VA_ARGS__* Var::as_ptr<__VA_ARGS__>() const;                                                  \
    template std::shared_ptr<__VA_ARGS__> Var::as_shared<__VA_ARGS__>() const;                               \
    template void Var::set_value<__VA_ARGS__>(const __VA_ARGS__&);                                           \
    template void Var::set_value<__VA_ARGS__>(__VA_ARGS__ &&);                                               \
    template void Var::set_ptr<__VA_ARGS__>(__VA_ARGS__*);                                                   \
    template void Var::set_shared<__VA_ARGS__>(std::shared_ptr<__VA_ARGS__>)
