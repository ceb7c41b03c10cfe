#include "core/values/VarShort.h"

#include "core/values/NumberConversion.h"
#include "core/values/RegisterVarType.h"
#include "core/values/VarTyped.h"

std::string VarShort::typeName() const {
    return "enum";
}

nlohmann::json VarShort::serialize_(const short& value) const {
    return static_cast<std::int64_t>(value);
}

void VarShort::deserialize_(const nlohmann::json& json, short& value) const {
    if (const auto stored = orrery::integerFromJson(json))
        value = orrery::lowSixteenBits(*stored);
}

ORRERY_VAR_TYPE(VarShort, short);

static const RegisterVarType<short> registerShort;
