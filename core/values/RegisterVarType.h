#pragma once

#include "core/values/Var.h"
#include "core/values/VarRegistry.h"

// A static object of this type in a handler's source registers the type while Core loads:
//     static const RegisterVarType<MyType> registerMyType;
template <typename T> struct RegisterVarType {
    RegisterVarType() { gVarRegistry().registerType(handlerForType<T>()); }
};
