#pragma once

#include "core/values/Num.h"
#include "core/values/VarTypedHandler.h"

#include <cstddef>

// What the six tuple handlers share: the components as named children, tolerant equality (through
// the tuple's operator==), no order, and the JSON object form {"x", "y", "z", "w"}.
template <typename Tuple> struct VarTuple : VarTypedHandler<Tuple> {
    size_t childCount(const Var& value) const override;
    std::string childType(size_t index) const override;
    const std::string nameOfChild(size_t index) const override;
    void childToParent(Var& child, Var& parent, size_t index) const override;
    void parentToChild(const Var& parent, Var& child, size_t index) const override;
    nlohmann::json serialize_(const Tuple& value) const override;
    void deserialize_(const nlohmann::json& json, Tuple& value) const override;
};

// "int2"
struct VarInt2 : VarTuple<num2<int>> {
    bool convertTo(const Var& source, void* target, const std::type_info& targetType) const override;
    bool convertFrom(Var& target, const void* source, const std::type_info& sourceType) const override;
    bool canConvert(const std::type_info& other) const override;
    std::string typeName() const override;
};

// "int3"
struct VarInt3 : VarTuple<num3<int>> {
    bool convertTo(const Var& source, void* target, const std::type_info& targetType) const override;
    bool convertFrom(Var& target, const void* source, const std::type_info& sourceType) const override;
    bool canConvert(const std::type_info& other) const override;
    std::string typeName() const override;
};

// "int4"
struct VarInt4 : VarTuple<num4<int>> {
    bool convertTo(const Var& source, void* target, const std::type_info& targetType) const override;
    bool convertFrom(Var& target, const void* source, const std::type_info& sourceType) const override;
    bool canConvert(const std::type_info& other) const override;
    std::string typeName() const override;
};

// "double2"
struct VarDouble2 : VarTuple<num2<double>> {
    bool convertTo(const Var& source, void* target, const std::type_info& targetType) const override;
    bool convertFrom(Var& target, const void* source, const std::type_info& sourceType) const override;
    bool canConvert(const std::type_info& other) const override;
    std::string typeName() const override;
};

// "double3": also writes and reads num2<double> (z dropped, or z = 0).
struct VarDouble3 : VarTuple<num3<double>> {
    bool convertTo(const Var& source, void* target, const std::type_info& targetType) const override;
    bool convertFrom(Var& target, const void* source, const std::type_info& sourceType) const override;
    bool canConvert(const std::type_info& other) const override;
    std::string typeName() const override;
};

// "double4": also writes a num2<double> (z and w dropped), but is not filled from one.
struct VarDouble4 : VarTuple<num4<double>> {
    bool convertTo(const Var& source, void* target, const std::type_info& targetType) const override;
    bool convertFrom(Var& target, const void* source, const std::type_info& sourceType) const override;
    bool canConvert(const std::type_info& other) const override;
    std::string typeName() const override;
};

template <> const VarHandler* handlerForType<num2<int>>();
template <> const VarHandler* handlerForType<num3<int>>();
template <> const VarHandler* handlerForType<num4<int>>();
template <> const VarHandler* handlerForType<num2<double>>();
template <> const VarHandler* handlerForType<num3<double>>();
template <> const VarHandler* handlerForType<num4<double>>();
