#pragma once

// The lenient reading that every scene-file record shares: a key is taken only when its JSON kind is
// the expected one; otherwise the field keeps its default. Only record sources include this header: it
// brings in the full JSON library.

#include <nlohmann/json.hpp>

#include <string>

namespace s11n::fields {

// The member under key when the value is an object holding it with the wanted kind; null otherwise.
inline const nlohmann::json* find(const nlohmann::json& object, const char* key,
                                  bool (nlohmann::json::*isKind)() const noexcept) {
    if (!object.is_object())
        return nullptr;
    const auto found = object.find(key);
    return found != object.end() && ((*found).*isKind)() ? &*found : nullptr;
}

inline void readText(const nlohmann::json& object, const char* key, std::string& field) {
    if (const nlohmann::json* value = find(object, key, &nlohmann::json::is_string))
        field = value->get<std::string>();
}

inline void readFlag(const nlohmann::json& object, const char* key, bool& field) {
    if (const nlohmann::json* value = find(object, key, &nlohmann::json::is_boolean))
        field = value->get<bool>();
}

// Any number, as a double.
inline void readNumber(const nlohmann::json& object, const char* key, double& field) {
    if (const nlohmann::json* value = find(object, key, &nlohmann::json::is_number))
        field = value->get<double>();
}

} // namespace s11n::fields
