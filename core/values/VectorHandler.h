#pragma once

#include "values/VarHandler.h"
#include "values/VarTypedHandler.h"

#include <string>
#include <vector>

// The handler of a list of values of one type, named after the element type
// followed by "Vector". Lists compare by length and then element by element
// with the element type's own equality.
template <typename T> struct VectorHandler : VarTypedHandler<std::vector<T>> {
    size_t childCount(const Var& value) const override {
        const auto* list = static_cast<const std::vector<T>*>(value.data());
        return list ? list->size() : 0;
    }
    std::string childType(size_t) const override { return handlerForType<T>()->typeName(); }
    std::string typeName() const override { return handlerForType<T>()->typeName() + "Vector"; }
};
