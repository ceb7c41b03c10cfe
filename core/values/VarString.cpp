#include "core/values/VarString.h"

#include "core/values/RegisterVarType.h"
#include "core/values/VarTyped.h"

std::string VarString::typeName() const {
    return "string";
}

void VarString::reset(Var& value) const {
    // Swapping with an empty text releases the storage, which assignment would keep.
    if (auto* text = static_cast<std::string*>(value.data()))
        std::string().swap(*text);
}

nlohmann::json VarString::serialize_(const std::string& value) const {
    return value;
}

void VarString::deserialize_(const nlohmann::json& json, std::string& value) const {
    value = json.is_string() ? json.get<std::string>() : std::string();
}

ORRERY_VAR_TYPE(VarString, std::string);

// A text given as characters is held as a std::string copy.
template Var::Var(const char*);

static const RegisterVarType<std::string> registerString;
