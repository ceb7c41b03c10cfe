#pragma once

#include "core/graph/InputManager.h"

namespace orrery {

// The evaluated node's attribute of that id, pulled through the evaluation as a T; T's value-initialised
// default when the node has no such attribute.
template <typename T> T pulled(const InputManager& manager, int id) {
    return manager.value<T>(manager.internal(id));
}

} // namespace orrery
