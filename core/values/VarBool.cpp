#include "core/values/VarBool.h"

#include "core/values/RegisterVarType.h"
#include "core/values/VarTyped.h"

std::string VarBool::typeName() const {
    return "bool";
}

nlohmann::json VarBool::serialize_(const bool& value) const {
    return value;
}

void VarBool::deserialize_(const nlohmann::json& json, bool& value) const {
    if (const auto stored = orrery::integerFromJson(json))
        value = *stored != 0;
}

ORRERY_VAR_TYPE(VarBool, bool);

static const RegisterVarType<bool> registerBool;
