#include "core/values/VarShort.h"

#include "core/values/NumberConversion.h"
#include "core/values/RegisterVarType.h"
#include "core/values/ScalarConversion.h"
#include "core/values/VarTyped.h"

bool VarShort::convertTo(const Var& source, void* target, const std::type_info& targetType) const {
    return orrery::convertScalar(source.data(), typeid(short), target, targetType);
}

bool VarShort::convertFrom(Var& target, const void* source, const std::type_info& sourceType) const {
    return orrery::convertScalar(source, sourceType, target.data(), typeid(short));
}

bool VarShort::canConvert(const std::type_info& other) const {
    return orrery::isScalarNumberType(other);
}

std::string VarShort::typeName() const {
    return "enum";
}

bool VarShort::lessThan(const Var& a, const Var& b) const {
    return b.type() == typeid(short) && a.as<short>() < b.as<short>();
}

nlohmann::json VarShort::serialize_(const short& value) const {
    return static_cast<std::int64_t>(value);
}

void VarShort::deserialize_(const nlohmann::json& json, short& value) const {
    if (json.is_boolean())
        value = json.get<bool>() ? 1 : 0;
    else if (json.is_number_integer())
        value =
            orrery::lowSixteenBits(static_cast<int>(static_cast<std::uint32_t>(json.get<std::uint64_t>())));
    else if (json.is_number_float())
        value = orrery::lowSixteenBits(orrery::truncateToInt(json.get<double>()));
}

ORRERY_VAR_TYPE(VarShort, short);

static const RegisterVarType<short> registerShort;
