#pragma once

#include "core/values/VarScalar.h"

// "double": converts to and from bool, int and short, and takes the third component of a num3<double>.
struct VarDouble : VarNumber<double> {
    bool convertFrom(Var& target, const void* source, const std::type_info& sourceType) const override;
    std::string typeName() const override;
    nlohmann::json serialize_(const double& value) const override;
    void deserialize_(const nlohmann::json& json, double& value) const override;
};

template <> const VarHandler* handlerForType<double>();
