#pragma once

#include "core/values/VarTypedHandler.h"

// "int": converts to and from bool, short and double.
struct VarInt : VarTypedHandler<int> {
    bool convertTo(const Var& source, void* target, const std::type_info& targetType) const override;
    bool convertFrom(Var& target, const void* source, const std::type_info& sourceType) const override;
    bool canConvert(const std::type_info& other) const override;
    std::string typeName() const override;
    bool lessThan(const Var& a, const Var& b) const override;
    nlohmann::json serialize_(const int& value) const override;
    void deserialize_(const nlohmann::json& json, int& value) const override;
};

template <> const VarHandler* handlerForType<int>();
