#pragma once

#include "core/values/Var.h"

#include <typeinfo>

namespace orrery {

// The object a value holds when it is a T, else null; unlike Var::as_ptr a mismatch is not an error:
// output functions leave a value of another type alone.
template <typename T> T* heldValue(const Var& value) {
    return value.type() == typeid(T) ? value.as_ptr<T>() : nullptr;
}

} // namespace orrery
