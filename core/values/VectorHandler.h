#pragma once

#include "core/values/VarHandler.h"
#include "core/values/VarTypedHandler.h"

#include <string>
#include <vector>

// The handler of a list of values of one type, named after the element type followed by "Vector".
// Everything that depends on the element's format (its name, JSON, default, copy and equality) comes from
// the element type and its own handler, so one template serves every list type. The bodies are in
// VectorHandlerImpl.h, which only the source that defines the list handlers includes.
template <typename T> struct VectorHandler : VarTypedHandler<std::vector<T>> {
    size_t childCount(const Var& value) const override;
    std::string childType(size_t index) const override;
    const std::string nameOfChild(size_t index) const override;
    void insertChild(Var& value, size_t index) const override;
    void removeChild(Var& value, size_t index) const override;
    void childToParent(Var& child, Var& parent, size_t index) const override;
    void parentToChild(const Var& parent, Var& child, size_t index) const override;
    std::string typeName() const override;
    void reset(Var& value) const override;
    nlohmann::json serialize_(const std::vector<T>& list) const override;
    void deserialize_(const nlohmann::json& json, std::vector<T>& list) const override;
};
