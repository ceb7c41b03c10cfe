#pragma once

#include "core/values/VarInvalid.h"
#include "core/values/VarTypedHandler.h"

// The handler of the default Var; named "invalid" and never registered.
struct VarInvalidHandler : VarTypedHandler<VarInvalid> {
    std::string typeName() const override;
    bool equals(const Var& a, const Var& b) const override;
};

template <> const VarHandler* handlerForType<VarInvalid>();
