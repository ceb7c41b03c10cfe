#pragma once

#include "values/VarInvalid.h"
#include "values/VarTypedHandler.h"

// The handler of the default Var; named "invalid" and never registered.
struct VarInvalidHandler : VarTypedHandler<VarInvalid> {
    std::string typeName() const override;
    bool equals(const Var& a, const Var& b) const override;
};

template <> const VarHandler* handlerForType<VarInvalid>();
