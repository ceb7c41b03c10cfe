#include "core/values/VarDouble.h"

#include "core/values/Num.h"
#include "core/values/RegisterVarType.h"
#include "core/values/VarTyped.h"

bool VarDouble::convertFrom(Var& target, const void* source, const std::type_info& sourceType) const {
    if (sourceType == typeid(num3<double>)) {
        auto* value = static_cast<double*>(target.data());
        if (!source || !value)
            return false;
        *value = static_cast<const num3<double>*>(source)->z;
        return true;
    }
    return VarNumber<double>::convertFrom(target, source, sourceType);
}

std::string VarDouble::typeName() const {
    return "double";
}

nlohmann::json VarDouble::serialize_(const double& value) const {
    return value;
}

void VarDouble::deserialize_(const nlohmann::json& json, double& value) const {
    if (json.is_number())
        value = json.get<double>();
}

ORRERY_VAR_TYPE(VarDouble, double);

static const RegisterVarType<double> registerDouble;
