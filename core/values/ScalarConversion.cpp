#include "core/values/ScalarConversion.h"

#include "core/values/NumberConversion.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <type_traits>

namespace orrery {

namespace {

template <typename Target>
bool writeFrom(const void* source, const std::type_info& sourceType, Target& target) {
    if (sourceType == typeid(bool)) {
        target = static_cast<Target>(*static_cast<const bool*>(source) ? 1 : 0);
    } else if (sourceType == typeid(int)) {
        const int value = *static_cast<const int*>(source);
        if constexpr (std::is_same_v<Target, bool>)
            target = value > 0;
        else if constexpr (std::is_same_v<Target, short>)
            target = lowSixteenBits(value);
        else
            target = static_cast<Target>(value);
    } else if (sourceType == typeid(short)) {
        const short value = *static_cast<const short*>(source);
        if constexpr (std::is_same_v<Target, bool>)
            target = value > 0;
        else
            target = static_cast<Target>(value);
    } else if (sourceType == typeid(double)) {
        const double value = *static_cast<const double*>(source);
        if constexpr (std::is_same_v<Target, bool>)
            target = value >= 0.5;
        else if constexpr (std::is_same_v<Target, int>)
            target = truncateToInt(value);
        else if constexpr (std::is_same_v<Target, short>)
            target = lowSixteenBits(truncateToInt(value));
        else
            target = value;
    } else {
        return false;
    }
    return true;
}

} // namespace

bool convertScalar(const void* source, const std::type_info& sourceType, void* target,
                   const std::type_info& targetType) {
    if (!source || !target)
        return false;
    if (targetType == typeid(bool))
        return writeFrom(source, sourceType, *static_cast<bool*>(target));
    if (targetType == typeid(int))
        return writeFrom(source, sourceType, *static_cast<int*>(target));
    if (targetType == typeid(short))
        return writeFrom(source, sourceType, *static_cast<short*>(target));
    if (targetType == typeid(double))
        return writeFrom(source, sourceType, *static_cast<double*>(target));
    return false;
}

bool isScalarNumberType(const std::type_info& type) {
    return type == typeid(bool) || type == typeid(int) || type == typeid(short) || type == typeid(double);
}

std::optional<int> integerFromJson(const nlohmann::json& json) {
    if (json.is_boolean())
        return json.get<bool>() ? 1 : 0;
    if (json.is_number_integer())
        return static_cast<int>(static_cast<std::uint32_t>(json.get<std::uint64_t>()));
    if (json.is_number_float())
        return truncateToInt(json.get<double>());
    return std::nullopt;
}

} // namespace orrery
