#pragma once

#include "core/values/VarScalar.h"

// "int": converts to and from bool, short and double.
struct VarInt : VarNumber<int> {
    std::string typeName() const override;
    nlohmann::json serialize_(const int& value) const override;
    void deserialize_(const nlohmann::json& json, int& value) const override;
};

template <> const VarHandler* handlerForType<int>();
