#include "core/values/VarInt.h"

#include "core/values/RegisterVarType.h"
#include "core/values/VarTyped.h"

std::string VarInt::typeName() const {
    return "int";
}

nlohmann::json VarInt::serialize_(const int& value) const {
    return static_cast<std::int64_t>(value);
}

void VarInt::deserialize_(const nlohmann::json& json, int& value) const {
    if (const auto stored = orrery::integerFromJson(json))
        value = *stored;
}

ORRERY_VAR_TYPE(VarInt, int);

// Unsigned values are kept as the int of the same bits.
template Var::Var(unsigned int&&);
template Var::Var(unsigned int&);

static const RegisterVarType<int> registerInt;
