#pragma once

#include "core/values/VarTypedHandler.h"

// "double": converts to and from bool, int and short, and takes the third component of a num3<double>.
struct VarDouble : VarTypedHandler<double> {
    bool convertTo(const Var& source, void* target, const std::type_info& targetType) const override;
    bool convertFrom(Var& target, const void* source, const std::type_info& sourceType) const override;
    bool canConvert(const std::type_info& other) const override;
    std::string typeName() const override;
    bool lessThan(const Var& a, const Var& b) const override;
    nlohmann::json serialize_(const double& value) const override;
    void deserialize_(const nlohmann::json& json, double& value) const override;
};

template <> const VarHandler* handlerForType<double>();
