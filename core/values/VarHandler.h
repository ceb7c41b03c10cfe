#pragma once

#include "core/values/Var.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <functional>
#include <string>
#include <typeinfo>

// The behaviour of one value type: conversion, children, comparison, copies and JSON. One stateless
// static object per type; the base gives the behaviour of a type without conversions or children.
class VarHandler {
public:
    virtual ~VarHandler() = default;

    virtual bool convertTo(const Var& source, void* target, const std::type_info& targetType) const;
    virtual bool convertFrom(Var& target, const void* source, const std::type_info& sourceType) const;
    virtual bool canConvert(const std::type_info& other) const;
    virtual size_t childCount(const Var& value) const;
    virtual std::string childType(size_t index) const;
    virtual const std::string nameOfChild(size_t index) const;
    virtual void insertChild(Var& value, size_t index) const;
    virtual void removeChild(Var& value, size_t index) const;
    virtual void childToParent(Var& child, Var& parent, size_t index) const;
    virtual void parentToChild(const Var& parent, Var& child, size_t index) const;
    virtual const std::type_info& typeInfo() const = 0;
    virtual std::string typeName() const = 0;
    virtual Var makeDefault() const = 0;
    virtual Var clone(const Var& source) const = 0;
    virtual void reset(Var& value) const = 0;
    virtual bool equals(const Var& a, const Var& b) const = 0;
    virtual bool lessThan(const Var& a, const Var& b) const = 0;
    virtual void assign(Var& target, const void* value) const = 0;
    virtual nlohmann::json serialize(const Var& value) const = 0;
    virtual void deserialize(const nlohmann::json& json, Var& value) const = 0;
    virtual void withDefault(const std::function<void(Var&)>& callback) const = 0;
};
