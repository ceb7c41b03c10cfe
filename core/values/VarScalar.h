#pragma once

#include "core/values/ScalarConversion.h"
#include "core/values/VarTypedHandler.h"

// What the handlers of bool, short, int and double share: conversions among the four.
template <typename T> struct VarScalar : VarTypedHandler<T> {
    bool convertTo(const Var& source, void* target, const std::type_info& targetType) const override {
        return orrery::convertScalar(source.data(), typeid(T), target, targetType);
    }
    bool convertFrom(Var& target, const void* source, const std::type_info& sourceType) const override {
        return orrery::convertScalar(source, sourceType, target.data(), typeid(T));
    }
    bool canConvert(const std::type_info& other) const override { return orrery::isScalarNumberType(other); }
};

// The numbers among them also order; bools do not.
template <typename T> struct VarNumber : VarScalar<T> {
    bool lessThan(const Var& a, const Var& b) const override {
        return b.type() == typeid(T) && a.as<T>() < b.as<T>();
    }
};
