#pragma once

#include "core/values/VarScalar.h"

// "enum": converts to and from bool, int and double.
struct VarShort : VarNumber<short> {
    std::string typeName() const override;
    nlohmann::json serialize_(const short& value) const override;
    void deserialize_(const nlohmann::json& json, short& value) const override;
};

template <> const VarHandler* handlerForType<short>();
