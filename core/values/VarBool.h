#pragma once

#include "core/values/VarTypedHandler.h"

// "bool": converts to and from int, short and double.
struct VarBool : VarTypedHandler<bool> {
    bool convertTo(const Var& source, void* target, const std::type_info& targetType) const override;
    bool convertFrom(Var& target, const void* source, const std::type_info& sourceType) const override;
    bool canConvert(const std::type_info& other) const override;
    std::string typeName() const override;
    nlohmann::json serialize_(const bool& value) const override;
    void deserialize_(const nlohmann::json& json, bool& value) const override;
};

template <> const VarHandler* handlerForType<bool>();
