#pragma once

#include "core/values/VarHandler.h"

// Whether a Var takes a T by copy even from an rvalue, leaving the caller's object intact. A handler's
// header that wants this for its type specialises it next to its handlerForType declaration.
template <typename T> inline constexpr bool varCopiesRvalues = false;

// The handler of one concrete value type T: supplies the type-generic operations and leaves the name
// to the concrete handler. The bodies are in VarTyped.h; a handler's source includes that header.
template <typename T> struct VarTypedHandler : VarHandler {
    const std::type_info& typeInfo() const override;
    Var makeDefault() const override;
    Var clone(const Var& source) const override;
    void reset(Var& value) const override;
    bool equals(const Var& a, const Var& b) const override;
    bool lessThan(const Var& a, const Var& b) const override;
    void assign(Var& target, const void* value) const override;
    nlohmann::json serialize(const Var& value) const override;
    void deserialize(const nlohmann::json& json, Var& value) const override;
    void withDefault(const std::function<void(Var&)>& callback) const override;

    virtual nlohmann::json serialize_(const T& value) const;
    virtual void deserialize_(const nlohmann::json& json, T& value) const;
};
