#include "core/values/VarInt.h"

#include "core/values/NumberConversion.h"
#include "core/values/RegisterVarType.h"
#include "core/values/ScalarConversion.h"
#include "core/values/VarTyped.h"

bool VarInt::convertTo(const Var& source, void* target, const std::type_info& targetType) const {
    return orrery::convertScalar(source.data(), typeid(int), target, targetType);
}

bool VarInt::convertFrom(Var& target, const void* source, const std::type_info& sourceType) const {
    return orrery::convertScalar(source, sourceType, target.data(), typeid(int));
}

bool VarInt::canConvert(const std::type_info& other) const {
    return orrery::isScalarNumberType(other);
}

std::string VarInt::typeName() const {
    return "int";
}

bool VarInt::lessThan(const Var& a, const Var& b) const {
    return b.type() == typeid(int) && a.as<int>() < b.as<int>();
}

nlohmann::json VarInt::serialize_(const int& value) const {
    return static_cast<std::int64_t>(value);
}

void VarInt::deserialize_(const nlohmann::json& json, int& value) const {
    if (json.is_boolean())
        value = json.get<bool>() ? 1 : 0;
    else if (json.is_number_integer())
        value = static_cast<int>(static_cast<std::uint32_t>(json.get<std::uint64_t>()));
    else if (json.is_number_float())
        value = orrery::truncateToInt(json.get<double>());
}

ORRERY_VAR_TYPE(VarInt, int);

// Unsigned values are kept as the int of the same bits.
template Var::Var(unsigned int&&);
template Var::Var(unsigned int&);

static const RegisterVarType<int> registerInt;
