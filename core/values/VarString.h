#pragma once

#include "core/values/VarTypedHandler.h"

#include <string>

// "string": converts to nothing.
struct VarString : VarTypedHandler<std::string> {
    std::string typeName() const override;
    void reset(Var& value) const override;
    nlohmann::json serialize_(const std::string& value) const override;
    void deserialize_(const nlohmann::json& json, std::string& value) const override;
};

template <> const VarHandler* handlerForType<std::string>();
