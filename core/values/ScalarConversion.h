#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <typeinfo>

namespace orrery {

// The conversions the numeric handlers offer between bool, short, int and double: bool from a
// number is true above 0 (int, short) or from 0.5 (double); doubles truncate toward zero; short
// keeps the low 16 bits. False, writing nothing, when either type is not one of the four.
bool convertScalar(const void* source, const std::type_info& sourceType, void* target,
                   const std::type_info& targetType);

bool isScalarNumberType(const std::type_info& type);

// The int that a stored bool, integer or floating number stands for, as the integer handlers read it:
// integers keep their low 32 bits, floating numbers truncate toward zero. None for other JSON kinds.
std::optional<int> integerFromJson(const nlohmann::json& json);

} // namespace orrery
