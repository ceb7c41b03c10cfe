#pragma once

// The bodies of VectorHandler<T>; see VectorHandler.h. A list type is defined, with every member of its
// handler compiled here, by
//     ORRERY_VAR_LIST_TYPE(ElementType);

#include "core/values/VarTyped.h"
#include "core/values/VectorHandler.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

template <typename T> size_t VectorHandler<T>::childCount(const Var& value) const {
    const auto* list = value.as_ptr<std::vector<T>>();
    return list ? list->size() : 0;
}

template <typename T> std::string VectorHandler<T>::childType(size_t) const {
    return handlerForType<T>()->typeName();
}

template <typename T> const std::string VectorHandler<T>::nameOfChild(size_t index) const {
    return std::to_string(index);
}

// An index past the end grows the list up to it; every element added in one call is a copy of one default.
// A list can never reach the largest index, so that index fails as every other unreachable length does,
// instead of wrapping round to an empty list.
template <typename T> void VectorHandler<T>::insertChild(Var& value, size_t index) const {
    auto* list = value.as_ptr<std::vector<T>>();
    if (!list)
        return;
    const T element{};
    if (index <= list->size())
        list->insert(list->begin() + static_cast<std::ptrdiff_t>(index), element);
    else if (index < list->max_size())
        list->resize(index + 1, element);
    else
        throw std::length_error("list index beyond the longest list");
}

template <typename T> void VectorHandler<T>::removeChild(Var& value, size_t index) const {
    auto* list = value.as_ptr<std::vector<T>>();
    if (list && index < list->size())
        list->erase(list->begin() + static_cast<std::ptrdiff_t>(index));
}

template <typename T> void VectorHandler<T>::childToParent(Var& child, Var& parent, size_t index) const {
    auto* list = parent.as_ptr<std::vector<T>>();
    if (list && index < list->size())
        (*list)[index] = child.as<T>();
}

template <typename T>
void VectorHandler<T>::parentToChild(const Var& parent, Var& child, size_t index) const {
    const auto* list = parent.as_ptr<std::vector<T>>();
    if (list && index < list->size())
        child.set_value<T>((*list)[index]);
}

template <typename T> std::string VectorHandler<T>::typeName() const {
    return handlerForType<T>()->typeName() + "Vector";
}

// Releases the storage too: a reset list holds nothing.
template <typename T> void VectorHandler<T>::reset(Var& value) const {
    if (auto* list = static_cast<std::vector<T>*>(value.data()))
        std::vector<T>().swap(*list);
}

template <typename T> nlohmann::json VectorHandler<T>::serialize_(const std::vector<T>& list) const {
    const VarHandler* elementHandler = handlerForType<T>();
    nlohmann::json array = nlohmann::json::array();
    for (const T& element : list)
        array.push_back(elementHandler->serialize(Var(element)));
    return array;
}

// The list becomes what the array holds: an empty array empties it, and an element kind with a stored
// form is read into a fresh default at every position, because element readers add to the value they are
// given (a mesh or solver record read over the old element would keep the old contents). A kind without a
// stored form (written as null) has nothing to read, so its elements keep their values and only the length
// comes from the array. Anything but an array is ignored.
template <typename T>
void VectorHandler<T>::deserialize_(const nlohmann::json& json, std::vector<T>& list) const {
    if (!json.is_array())
        return;
    const VarHandler* elementHandler = handlerForType<T>();
    const T element{};
    const bool stored = !elementHandler->serialize(Var(element)).is_null();
    const size_t kept = std::min(list.size(), json.size());
    list.resize(json.size(), element);
    for (size_t i = 0; stored && i < kept; ++i)
        list[i] = element;
    for (size_t i = 0; i < list.size(); ++i) {
        Var view(&list[i]);
        elementHandler->deserialize(json[i], view);
    }
}

#define ORRERY_VAR_LIST_TYPE(...)                                                                            \
    template struct VectorHandler<__VA_ARGS__>;                                                              \
    ORRERY_VAR_TYPE(VectorHandler<__VA_ARGS__>, std::vector<__VA_ARGS__>)
