#include "core/values/VarBool.h"

#include "core/values/NumberConversion.h"
#include "core/values/RegisterVarType.h"
#include "core/values/ScalarConversion.h"
#include "core/values/VarTyped.h"

bool VarBool::convertTo(const Var& source, void* target, const std::type_info& targetType) const {
    return orrery::convertScalar(source.data(), typeid(bool), target, targetType);
}

bool VarBool::convertFrom(Var& target, const void* source, const std::type_info& sourceType) const {
    return orrery::convertScalar(source, sourceType, target.data(), typeid(bool));
}

bool VarBool::canConvert(const std::type_info& other) const {
    return orrery::isScalarNumberType(other);
}

std::string VarBool::typeName() const {
    return "bool";
}

nlohmann::json VarBool::serialize_(const bool& value) const {
    return value;
}

void VarBool::deserialize_(const nlohmann::json& json, bool& value) const {
    if (json.is_boolean())
        value = json.get<bool>();
    else if (json.is_number_integer())
        value = static_cast<std::uint32_t>(json.get<std::uint64_t>()) != 0;
    else if (json.is_number_float())
        value = orrery::truncateToInt(json.get<double>()) != 0;
}

ORRERY_VAR_TYPE(VarBool, bool);

static const RegisterVarType<bool> registerBool;
