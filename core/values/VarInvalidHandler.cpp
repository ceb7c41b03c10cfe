#include "values/VarInvalidHandler.h"

#include "values/VarTyped.h"

std::string VarInvalidHandler::typeName() const {
    return "invalid";
}

bool VarInvalidHandler::equals(const Var&, const Var& b) const {
    // Reached through the pointer read like every handler, so an object-less b is reported.
    b.as_ptr<VarInvalid>();
    return b.type() == typeid(VarInvalid);
}

ORRERY_VAR_TYPE(VarInvalidHandler, VarInvalid);
