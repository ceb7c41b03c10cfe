#pragma once

// Small readers shared by the value encodings. Only handler sources include this header: it brings in
// the full JSON library.

#include "core/values/NumberConversion.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace orrery::json {

// Walks a JSON list the way stored files give one: an array's elements, an object's member values in
// key order, a lone non-null value as the only element, and nothing for null.
template <typename Visit> void forEachElement(const nlohmann::json& list, Visit&& visit) {
    if (list.is_null())
        return;
    if (list.is_array() || list.is_object()) {
        for (const auto& element : list)
            visit(element);
        return;
    }
    visit(list);
}

// The member under key, or null when the object has none. A value that is not an object raises the
// library's type error for indexing it, as a direct lookup would.
inline const nlohmann::json* findMember(const nlohmann::json& object, const char* key) {
    if (!object.is_object())
        (void)object[key];
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// An integer member: booleans count as 0 and 1 and floating-point numbers are truncated (one outside
// the int range gives INT_MIN instead of undefined behaviour); other types raise the library's type
// error.
inline int readInt(const nlohmann::json& number) {
    if (number.is_number_float())
        return orrery::truncateToInt(number.get<double>());
    return number.get<int>();
}

// The same for members that take numbers only: a boolean raises the library's type error too.
inline int readNumberAsInt(const nlohmann::json& number) {
    if (number.is_number_float())
        return orrery::truncateToInt(number.get<double>());
    return static_cast<int>(number.get<int64_t>());
}

} // namespace orrery::json
