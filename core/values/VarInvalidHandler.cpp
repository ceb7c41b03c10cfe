#include "core/values/VarInvalidHandler.h"

#include "core/values/VarTyped.h"

std::string VarInvalidHandler::typeName() const {
    return "invalid";
}

bool VarInvalidHandler::equals(const Var&, const Var& b) const {
    // Like every handler, another type is simply unequal; a matching b is reached through the
    // pointer read, so an object-less b is reported.
    if (b.type() != typeid(VarInvalid))
        return false;
    b.as_ptr<VarInvalid>();
    return true;
}

ORRERY_VAR_TYPE(VarInvalidHandler, VarInvalid);
