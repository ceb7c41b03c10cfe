#pragma once

#include "core/values/VarScalar.h"

// "bool": converts to and from int, short and double.
struct VarBool : VarScalar<bool> {
    std::string typeName() const override;
    nlohmann::json serialize_(const bool& value) const override;
    void deserialize_(const nlohmann::json& json, bool& value) const override;
};

template <> const VarHandler* handlerForType<bool>();
